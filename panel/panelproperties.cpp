/*
 * Maps PanelProperties to and from a PropertyBag under fixed keys, each entry paired with the
 * matching field of a default-constructed PanelProperties. Reading and writing share those
 * defaults, so a value equal to its default is left out when written and comes back unchanged when
 * read. PanelDescription builds the fixed bags that host windows load through the same read path.
 */
#include "panelproperties.h"

#include <QHash>

namespace panel {

namespace {

// The keys are the property names; because bags match names without regard to case, the lower-case
// keys PanelDescription writes are found by these.
const QString KeyHeaderLight = QStringLiteral("HeaderLightColor");
const QString KeyHeaderDark = QStringLiteral("HeaderDarkColor");
const QString KeyBackLight = QStringLiteral("BackLightColor");
const QString KeyBackDark = QStringLiteral("BackDarkColor");
const QString KeyBorder = QStringLiteral("BorderColor");
const QString KeyText = QStringLiteral("TextColor");
const QString KeyCaption = QStringLiteral("Caption");
const QString KeyStyle = QStringLiteral("Style");
const QString KeyTheme = QStringLiteral("Theme");

// Colours are written as 32-bit integers; a system colour may come back as a negative one.
quint32 readColor(const PropertyBag &bag, const QString &key, quint32 def) {
    // A missing key yields def itself, which always converts; a stored value that toLongLong
    // cannot read as a number, such as text, also ends in def.
    const QVariant v = bag.ReadProperty(key, def);
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // The cast keeps the low 32 bits, so a system colour stored as the negative -2147483643 reads
    // back as 0x80000005.
    return ok ? quint32(n) : def;
}

qint32 readInt(const PropertyBag &bag, const QString &key, qint32 def) {
    const QVariant v = bag.ReadProperty(key, def);
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok ? qint32(n) : def;
}

} // namespace

bool PanelProperties::operator==(const PanelProperties &o) const {
    // All nine fields are compared; an equal Theme does not imply equal colours, since each colour
    // can be written on its own after a theme.
    return Theme == o.Theme && Style == o.Style && HeaderLightColor == o.HeaderLightColor &&
           HeaderDarkColor == o.HeaderDarkColor && BackLightColor == o.BackLightColor &&
           BackDarkColor == o.BackDarkColor && BorderColor == o.BorderColor && TextColor == o.TextColor &&
           Caption == o.Caption;
}

PanelProperties ReadPanelProperties(const PropertyBag &bag) {
    // d supplies each field's default, both as the fallback for a missing entry and as the value a
    // written entry is compared against.
    const PanelProperties d;
    PanelProperties p;
    p.HeaderLightColor = readColor(bag, KeyHeaderLight, d.HeaderLightColor);
    p.HeaderDarkColor = readColor(bag, KeyHeaderDark, d.HeaderDarkColor);
    p.BackLightColor = readColor(bag, KeyBackLight, d.BackLightColor);
    p.BackDarkColor = readColor(bag, KeyBackDark, d.BackDarkColor);
    p.BorderColor = readColor(bag, KeyBorder, d.BorderColor);
    p.TextColor = readColor(bag, KeyText, d.TextColor);
    // The caption is taken as whatever text the stored value converts to; there is no numeric
    // check here.
    p.Caption = bag.ReadProperty(KeyCaption, d.Caption).toString();
    p.Style = readInt(bag, KeyStyle, d.Style);
    p.Theme = readInt(bag, KeyTheme, d.Theme);
    return p;
}

void WritePanelProperties(const PanelProperties &p, PropertyBag &bag) {
    const PanelProperties d;
    // Each write passes its default, so an entry equal to it is removed from the bag instead of
    // stored; new entries are appended in this order.
    bag.WriteProperty(KeyHeaderLight, p.HeaderLightColor, d.HeaderLightColor);
    bag.WriteProperty(KeyHeaderDark, p.HeaderDarkColor, d.HeaderDarkColor);
    bag.WriteProperty(KeyBackLight, p.BackLightColor, d.BackLightColor);
    bag.WriteProperty(KeyBackDark, p.BackDarkColor, d.BackDarkColor);
    bag.WriteProperty(KeyBorder, p.BorderColor, d.BorderColor);
    bag.WriteProperty(KeyText, p.TextColor, d.TextColor);
    bag.WriteProperty(KeyCaption, p.Caption, d.Caption);
    bag.WriteProperty(KeyStyle, p.Style, d.Style);
    bag.WriteProperty(KeyTheme, p.Theme, d.Theme);
}

PropertyBag PanelDescription(const QString &host, const QString &panelName) {
    constexpr quint32 White = 0x00FFFFFF;
    constexpr quint32 DarkBlue = 0x00C00000;
    constexpr quint32 Blue = 0x00FF0000;

    // Each window's stored panel descriptions, keys in the lower case that property bags keep.
    const auto workbookPanel = [&](const QString &caption, quint32 border) {
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("headerlightcolor"), White);
        bag.WriteProperty(QStringLiteral("bordercolor"), border);
        bag.WriteProperty(QStringLiteral("caption"), caption);
        return bag;
    };
    const auto readerPanel = [](const QString &caption) {
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("headerlightcolor"), White);
        bag.WriteProperty(QStringLiteral("caption"), caption);
        return bag;
    };

    // Host and panel names are compared exactly, case included, unlike the bag's keys; the host is
    // checked first, so "pnlScripture" gives a different bag under each host.
    if (host == QLatin1String("frmMain")) {
        if (panelName == QLatin1String("pnlScripture"))
            return workbookPanel(QStringLiteral("Scripture Text"), DarkBlue);
        if (panelName == QLatin1String("pnlQuestions"))
            return workbookPanel(QStringLiteral("Study Questions"), DarkBlue);
        if (panelName == QLatin1String("pnlLesson"))
            return workbookPanel(QStringLiteral("Introduction"), DarkBlue);
        if (panelName == QLatin1String("pnlMainTexts"))
            return workbookPanel(QStringLiteral("Main Bible Texts"), Blue);
        if (panelName == QLatin1String("pnlSupplementary"))
            return workbookPanel(QStringLiteral("Supplementary Verses"), DarkBlue);
    } else if (host == QLatin1String("frmContents")) {
        if (panelName == QLatin1String("pnlStudies")) {
            PropertyBag bag;
            bag.WriteProperty(QStringLiteral("headerlightcolor"), White);
            bag.WriteProperty(QStringLiteral("backlightcolor"), White);
            bag.WriteProperty(QStringLiteral("backdarkcolor"), White);
            bag.WriteProperty(QStringLiteral("bordercolor"), DarkBlue);
            bag.WriteProperty(QStringLiteral("caption"), QStringLiteral("Choose a Study"));
            return bag;
        }
    } else if (host == QLatin1String("frmBible")) {
        if (panelName == QLatin1String("pnlIndex"))
            return readerPanel(QStringLiteral("Index"));
        if (panelName == QLatin1String("pnlScripture"))
            return readerPanel(QStringLiteral("Scripture Text"));
        if (panelName == QLatin1String("pnlNavigation"))
            return readerPanel(QStringLiteral("Navigation"));
        if (panelName == QLatin1String("pnlNotes"))
            return readerPanel(QStringLiteral("Notes"));
    }
    // An unknown pair falls through to an empty bag, which ReadPanelProperties turns into all nine
    // defaults.
    return PropertyBag();
}

} // namespace panel
