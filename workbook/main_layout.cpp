#include "main_layout.h"

namespace workbook {

MainLayout DesignLayout() {
    MainLayout l;
    l.XPContainer5 = {8880, 480, 2655, 2655};
    l.TreeView2 = {120, 480, 2415, 2055};
    l.XPContainer4 = {6000, 480, 2655, 2655};
    l.TreeView1 = {120, 480, 2340, 2055};
    l.XPContainer3 = {240, 480, 5535, 2055};
    l.Text4 = {120, 480, 5265, 1440};
    l.Frame1 = {3810, 3750, 4230, 1050};
    l.ProgressBar1 = {7605, 8085, 3840, 195};
    l.XPContainer1 = {6000, 3360, 5535, 4455};
    l.Text1 = {120, 480, 5280, 3840};
    l.XPContainer2 = {240, 2760, 5535, 5055};
    l.Image2 = {0, 480, 5490, 4455};
    l.Text2 = {480, 120, 4695, 1695};
    l.Command2 = {15, 4035, 675, 255};
    l.Command1 = {4740, 4035, 675, 255};
    l.Text3 = {240, 1920, 5040, 1380};
    l.ctlScrollbar = {720, 4035, 4050, 255};
    l.Image1 = {4680, 3600, 525, 315};
    l.lblPageTitle = {15, 60, 390, 315};
    l.Image3 = {9390, 30, 2145, 675};
    l.lblStudy = {225, 30, 11280, 360};
    return l;
}

std::optional<MainLayoutResult> Form_Resize(const MainLayoutInput &in, const MainLayout &current) {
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

    l.Frame1.Left = (W - l.Frame1.Width) / 2;
    l.Frame1.Top = (H - l.Frame1.Height) / 2;

    const float M = l.XPContainer3.Left;
    const float G = M / 2;
    const float U = H - in.StatusBarHeight;
    const float C = W / 2;

    l.ProgressBar1.Top = U + 75 - 690;
    l.ProgressBar1.Top = l.ProgressBar1.Top - l.ProgressBar1.Height / 2;
    l.ProgressBar1.Left = W - 5025 + 700;

    // The product comes first and the division after, as the window's arithmetic always did it.
    l.SL = l.XPContainer3.Top + 33 * (U - 2 * M - l.XPContainer3.Top) / 100;
    // Measured from the tree inside its panel: the first pass meets the tree's design top.
    l.SR = l.TreeView1.Top + 28 * (U - 2 * M - l.TreeView1.Top) / 100;
    const float SL = l.SL;
    const float SR = l.SR;

    l.XPContainer3.Width = C - G - l.XPContainer3.Left;
    l.XPContainer3.Height = SL - G - l.XPContainer3.Top;
    l.Text4 = {20, 350, l.XPContainer3.Width - 40, l.XPContainer3.Height - 350 - 20};

    l.XPContainer2.Left = l.XPContainer3.Left;
    l.XPContainer2.Width = l.XPContainer3.Width;
    l.XPContainer2.Top = SL + G;
    l.XPContainer2.Height = U - 2 * M - l.XPContainer2.Top - 500;
    l.Image2 = {20, 350, l.XPContainer2.Width - 40, l.XPContainer2.Height - 350 - 20};

    l.XPContainer4.Left = C + G;
    l.XPContainer4.Width = (W - M - l.XPContainer4.Left) / 2 - G;
    l.XPContainer4.Height = SR - G - l.XPContainer4.Top;
    l.TreeView1 = {70, 350, l.XPContainer4.Width - 40 - 50, l.XPContainer4.Height - 350 - 20};

    l.XPContainer5.Height = l.XPContainer4.Height;
    l.XPContainer5.Width = l.XPContainer4.Width;
    l.XPContainer5.Left = l.XPContainer4.Left + l.XPContainer4.Width + G;
    l.TreeView2 = {70, 350, l.TreeView1.Width, l.TreeView1.Height};

    l.XPContainer1.Left = l.XPContainer4.Left;
    l.XPContainer1.Width = 2 * l.XPContainer4.Width + G;
    l.XPContainer1.Top = SR + G;
    l.XPContainer1.Height = U - 2 * M - l.XPContainer1.Top - 500 + 10;
    l.Text1.Top = 350;
    l.Text1.Left = 20;
    l.Text1.Width = l.XPContainer1.Width - 40;
    l.Text1.Height = l.XPContainer1.Height - l.Text1.Top - 20;

    l.Command2.Left = 20;
    l.Command2.Top = l.XPContainer2.Height - l.Command2.Height - 60 - 300;
    l.Command1.Top = l.Command2.Top;
    l.Command1.Left = l.Image2.Width + l.Image2.Left - l.Command1.Width - 20;
    l.Command1.Height = l.Command2.Height;

    // The bar runs under both buttons, which are stacked above it and cover its arrows' ends.
    l.ctlScrollbar.Left = l.Command2.Width + 10 - 256;
    l.ctlScrollbar.Top = l.Command2.Top;
    l.ctlScrollbar.Width = l.Image2.Width - l.Command2.Width - l.Command1.Width - 10 + 512 - 10;
    l.ctlScrollbar.Height = l.Command2.Height;

    l.Text2.Top = 110;
    l.Text2.Width = l.Image2.Width - l.Text2.Left - 320;
    l.Text2.Height = l.XPContainer2.Height / 2 - 650;
    l.lblPageTitle.Top = l.Text2.Top;

    // Text3.Left is read before it is set: the first pass meets its design value.
    l.Image1.Top = l.Command1.Top - l.Image1.Height - 100;
    l.Image1.Left = l.Image2.Width - l.Image1.Width - 200 - l.Text3.Left;

    l.Text3.Left = l.Text2.Left;
    l.Text3.Width = l.Text2.Width;
    l.Text3.Top = l.Text2.Height + 15 + l.Text2.Top + 90;
    l.Text3.Height = l.Image1.Top - l.Text3.Top;

    l.lblStudy.Width = W - 700;
    l.Image3.Left = l.lblStudy.Width + l.lblStudy.Left - l.Image3.Width;
    return r;
}

} // namespace workbook
