/*
 * Gives the workbook window's controls their design places and lays them out again, in twips, for
 * each window size. DesignLayout() supplies the figures the first Form_Resize pass reads. Each
 * pass copies the layout it is handed, clamps the outer size, then derives two split lines and
 * places the left column (lesson, questions) and the right column (two tree panels over the
 * scripture panel) from them. The few values a pass reads before setting them come from the layout
 * it was given.
 */
#include "main_layout.h"

namespace workbook {

MainLayout DesignLayout() {
    MainLayout l;
    l.pnlSupplementary = {8880, 480, 2655, 2655};
    l.tvwSupplementary = {120, 480, 2415, 2055};
    l.pnlMainTexts = {6000, 480, 2655, 2655};
    l.tvwMainTexts = {120, 480, 2340, 2055};
    l.pnlLesson = {240, 480, 5535, 2055};
    l.txtIntroduction = {120, 480, 5265, 1440};
    l.picLoading = {3810, 3750, 4230, 1050};
    l.prgLesson = {7605, 8085, 3840, 195};
    l.pnlScripture = {6000, 3360, 5535, 4455};
    l.txtScripture = {120, 480, 5280, 3840};
    l.pnlQuestions = {240, 2760, 5535, 5055};
    l.picPage = {0, 480, 5490, 4455};
    l.txtQuestion = {480, 120, 4695, 1695};
    l.cmdPrev = {15, 4035, 675, 255};
    l.cmdNext = {4740, 4035, 675, 255};
    l.txtAnswer = {240, 1920, 5040, 1380};
    l.ctlScrollbar = {720, 4035, 4050, 255};
    l.imgAnswers = {4680, 3600, 525, 315};
    l.lblPageTitle = {15, 60, 390, 315};
    l.imgLogo = {9390, 30, 2145, 675};
    l.lblStudy = {225, 30, 11280, 360};
    return l;
}

std::optional<MainLayoutResult> Form_Resize(const MainLayoutInput &in, const MainLayout &current) {
    // While minimised the pass returns nothing and changes no control.
    if (in.State == WindowState::Minimised)
        return std::nullopt;

    MainLayoutResult r;
    r.Layout = current;
    MainLayout &l = r.Layout;

    float W = in.Width;
    float H = in.Height;
    if (W < MinimumWidth) {
        W = MinimumWidth;
        r.WidthChanged = true;
    }
    // The minimum comes first and the screen clip after, so on a screen shorter than 8000 twips a
    // normal window ends at the screen height, below the minimum.
    if (H < MinimumHeight) {
        H = MinimumHeight;
        r.HeightChanged = true;
    }
    if (in.State != WindowState::Maximised && H > in.ScreenHeight) {
        H = in.ScreenHeight;
        r.HeightChanged = true;
    }
    r.Width = W;
    r.Height = H;

    l.picLoading.Left = (W - l.picLoading.Width) / 2;
    l.picLoading.Top = (H - l.picLoading.Height) / 2;

    // M is the lesson panel's left edge (240, which no pass changes), G the gap between panels, U
    // the height above the status bar, C the window's middle.
    const float M = l.pnlLesson.Left;
    const float G = M / 2;
    const float U = H - in.StatusBarHeight;
    const float C = W / 2;

    // Example: H 9000 and status bar 300 give U 8700 and a top of 8085, less half the bar's 195,
    // so 7987.5.
    l.prgLesson.Top = U + 75 - 690;
    l.prgLesson.Top = l.prgLesson.Top - l.prgLesson.Height / 2;
    l.prgLesson.Left = W - 5025 + 700;

    // Multiplied first and divided after: in single precision another order (x / 100 * 33, or
    // x * 0.33) can differ in the last bit and move a split line by a pixel.
    l.SL = l.pnlLesson.Top + 33 * (U - 2 * M - l.pnlLesson.Top) / 100;
    // Measured from the tree inside its panel: the first pass meets the tree's design top.
    l.SR = l.tvwMainTexts.Top + 28 * (U - 2 * M - l.tvwMainTexts.Top) / 100;
    // Example: U 8700 gives U - 2M = 8220; SL = 480 + 33 * 7740 / 100 = 3034.2.
    const float SL = l.SL;
    const float SR = l.SR;

    l.pnlLesson.Width = C - G - l.pnlLesson.Left;
    l.pnlLesson.Height = SL - G - l.pnlLesson.Top;
    l.txtIntroduction = {20, 350, l.pnlLesson.Width - 40, l.pnlLesson.Height - 350 - 20};

    l.pnlQuestions.Left = l.pnlLesson.Left;
    l.pnlQuestions.Width = l.pnlLesson.Width;
    l.pnlQuestions.Top = SL + G;
    l.pnlQuestions.Height = U - 2 * M - l.pnlQuestions.Top - 500;
    l.picPage = {20, 350, l.pnlQuestions.Width - 40, l.pnlQuestions.Height - 350 - 20};

    l.pnlMainTexts.Left = C + G;
    // Example: W 12000 gives Left 6120 and Width (12000 - 240 - 6120) / 2 - 120 = 2700; the
    // supplementary panel then ends at 11640, M + G inside the right edge.
    l.pnlMainTexts.Width = (W - M - l.pnlMainTexts.Left) / 2 - G;
    l.pnlMainTexts.Height = SR - G - l.pnlMainTexts.Top;
    l.tvwMainTexts = {70, 350, l.pnlMainTexts.Width - 40 - 50, l.pnlMainTexts.Height - 350 - 20};

    l.pnlSupplementary.Height = l.pnlMainTexts.Height;
    l.pnlSupplementary.Width = l.pnlMainTexts.Width;
    l.pnlSupplementary.Left = l.pnlMainTexts.Left + l.pnlMainTexts.Width + G;
    l.tvwSupplementary = {70, 350, l.tvwMainTexts.Width, l.tvwMainTexts.Height};

    l.pnlScripture.Left = l.pnlMainTexts.Left;
    // Spans both tree panels and the gap between them.
    l.pnlScripture.Width = 2 * l.pnlMainTexts.Width + G;
    l.pnlScripture.Top = SR + G;
    l.pnlScripture.Height = U - 2 * M - l.pnlScripture.Top - 500 + 10;
    l.txtScripture.Top = 350;
    l.txtScripture.Left = 20;
    l.txtScripture.Width = l.pnlScripture.Width - 40;
    l.txtScripture.Height = l.pnlScripture.Height - l.txtScripture.Top - 20;

    l.cmdPrev.Left = 20;
    l.cmdPrev.Top = l.pnlQuestions.Height - l.cmdPrev.Height - 60 - 300;
    l.cmdNext.Top = l.cmdPrev.Top;
    l.cmdNext.Left = l.picPage.Width + l.picPage.Left - l.cmdNext.Width - 20;
    l.cmdNext.Height = l.cmdPrev.Height;

    // The bar runs under both buttons, which are stacked above it and cover its arrows' ends.
    l.ctlScrollbar.Left = l.cmdPrev.Width + 10 - 256;
    l.ctlScrollbar.Top = l.cmdPrev.Top;
    l.ctlScrollbar.Width = l.picPage.Width - l.cmdPrev.Width - l.cmdNext.Width - 10 + 512 - 10;
    l.ctlScrollbar.Height = l.cmdPrev.Height;

    l.txtQuestion.Top = 110;
    l.txtQuestion.Width = l.picPage.Width - l.txtQuestion.Left - 320;
    l.txtQuestion.Height = l.pnlQuestions.Height / 2 - 650;
    l.lblPageTitle.Top = l.txtQuestion.Top;

    // txtAnswer.Left is read before it is set: the first pass meets its design value.
    l.imgAnswers.Top = l.cmdNext.Top - l.imgAnswers.Height - 100;
    // The first pass subtracts the design 240 and later passes subtract txtQuestion.Left (480), so
    // at one size the first pass puts the image 240 twips further right.
    l.imgAnswers.Left = l.picPage.Width - l.imgAnswers.Width - 200 - l.txtAnswer.Left;

    l.txtAnswer.Left = l.txtQuestion.Left;
    l.txtAnswer.Width = l.txtQuestion.Width;
    l.txtAnswer.Top = l.txtQuestion.Height + 15 + l.txtQuestion.Top + 90;
    // The answer box fills the space down to the image.
    l.txtAnswer.Height = l.imgAnswers.Top - l.txtAnswer.Top;

    l.lblStudy.Width = W - 700;
    // The logo's right edge meets the study label's right edge, W - 475.
    l.imgLogo.Left = l.lblStudy.Width + l.lblStudy.Left - l.imgLogo.Width;
    return r;
}

} // namespace workbook
