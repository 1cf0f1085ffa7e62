/*
 * Computes the catalogue window's control rectangles in twips from its outer size.
 * ContentsDesignLayout gives the first pass's rectangles; each ContentsForm_Resize pass takes the
 * previous layout, clamps the outer size of a normal window, sizes the panel from that size and
 * places the tree, description pane, emblem and title from the panel. Fields a pass does not set,
 * such as the panel's position and the emblem's size, carry over from the layout given.
 */
#include "catalogue/contents_layout.h"

namespace catalogue {

ContentsLayout ContentsDesignLayout() {
    ContentsLayout l;
    l.pnlStudies = {840, 1980, 6975, 5325};
    l.tvwStudies = {60, 375, 2520, 4650};
    l.lblBack = {2775, 405, 1185, 1440};
    l.picEmblem = {2775, 555, 525, 315}; // sized to its 35 x 21 pixel picture
    l.lblStudy = {3840, 480, 2895, 735};
    l.txtDesc = {2955, 1320, 3645, 3765};
    l.imgLogo = {6000, 240, 4710, 1455};
    return l;
}

std::optional<ContentsLayoutResult> ContentsForm_Resize(const ContentsLayoutInput &in,
                                                        const ContentsLayout &current) {
    if (in.State == WindowState::Minimised)
        return std::nullopt;

    ContentsLayoutResult r;
    r.Width = in.Width;
    r.Height = in.Height;
    // Only a normal window is clamped. The screen clip runs first, so the minimum wins: a screen
    // height of 5000 still gives 6700.
    if (in.State == WindowState::Normal) {
        if (r.Height > in.ScreenHeight)
            r.Height = in.ScreenHeight;
        if (r.Height < ContentsMinimumHeight)
            r.Height = ContentsMinimumHeight;
        if (r.Width < ContentsMinimumWidth)
            r.Width = ContentsMinimumWidth;
    }
    r.WidthChanged = r.Width != in.Width;
    r.HeightChanged = r.Height != in.Height;
    // A new outer width widens the client area by as much: the frame stays the same.
    const float scaleWidth = in.ScaleWidth + (r.Width - in.Width);

    ContentsLayout l = current;
    l.imgLogo.Left = scaleWidth - l.imgLogo.Width - 615;

    TwipRect &panel = l.pnlStudies;
    panel.Width = r.Width - 2 * panel.Left;
    panel.Height = r.Height - in.StatusBarHeight - panel.Top - 1100;

    TwipRect &tree = l.tvwStudies;
    tree.Left = 30;
    tree.Top = 370;
    // The tree takes 55% of the panel less 370: a panel 6975 wide gives 3836.25 - 370 = 3466.25.
    tree.Width = static_cast<float>(static_cast<double>(panel.Width) * 0.55 - 370);
    tree.Height = panel.Height - 370 - 20;

    l.lblBack.Left = tree.Width + 1;
    l.lblBack.Top = 370;
    l.lblBack.Width = panel.Width - tree.Width - 5;
    l.lblBack.Height = panel.Height - l.lblBack.Top - 50;

    l.picEmblem.Left = tree.Width + 170;
    l.picEmblem.Top = 510;

    l.lblStudy.Left = tree.Width + 170 + l.picEmblem.Width + 50;
    l.lblStudy.Top = 510;
    l.lblStudy.Width = panel.Width - l.lblStudy.Left - 20 - 20;

    l.txtDesc.Left = tree.Width + 170;
    // With a title shown the description sits 740 below the title's top, at 1250; otherwise it
    // rises to the tree's top.
    l.txtDesc.Top = in.StudyShown ? l.lblStudy.Top + DescBelowTitle : 370;
    l.txtDesc.Width = panel.Width - tree.Width - 230;
    l.txtDesc.Height = panel.Height - l.txtDesc.Top - 50;

    r.Layout = l;
    return r;
}

} // namespace catalogue
