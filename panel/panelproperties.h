#pragma once

#include "panel/panelcolors.h"
#include "panel/propertybag.h"

#include <QString>

namespace panel {

// The nine persisted properties of a themed panel, with their defaults.
struct PanelProperties {
    qint32 Theme = 0;
    qint32 Style = 0;
    quint32 HeaderLightColor = DefaultHeaderLightColor;
    quint32 HeaderDarkColor = DefaultHeaderDarkColor;
    quint32 BackLightColor = DefaultBackLightColor;
    quint32 BackDarkColor = DefaultBackDarkColor;
    quint32 BorderColor = DefaultBorderColor;
    quint32 TextColor = DefaultTextColor;
    QString Caption = QStringLiteral("XPContainer");

    bool operator==(const PanelProperties &o) const;
    bool operator!=(const PanelProperties &o) const { return !(*this == o); }
};

// Reads the nine entries, each falling back to its default. An entry that is not a number where
// a number belongs also falls back to its default.
PanelProperties ReadPanelProperties(const PropertyBag &bag);
// Writes the nine entries; those equal to their defaults are left out of the bag.
void WritePanelProperties(const PanelProperties &props, PropertyBag &bag);

// The stored descriptions of the panels this program's windows place. Hosts and panels:
//   "frmMain":     "pnlScripture" Scripture Text, "pnlQuestions" Study Questions,
//                  "pnlLesson" Introduction, "pnlMainTexts" Main Bible Texts,
//                  "pnlSupplementary" Supplementary Verses
//   "frmContents": "pnlStudies" Choose a Study (white body)
//   "frmBible":    "pnlIndex" Index, "pnlScripture" Scripture Text,
//                  "pnlNavigation" Navigation, "pnlNotes" Notes
// Names are matched exactly; an unknown pair gives an empty bag, that is all defaults.
PropertyBag PanelDescription(const QString &host, const QString &panelName);

} // namespace panel
