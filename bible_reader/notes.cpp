#include "notes.h"

#include "platform/cp1252.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace bible {

namespace {

const QByteArray Utf8Mark("\xEF\xBB\xBF");
constexpr QChar CR = QLatin1Char('\r');
constexpr QChar LF = QLatin1Char('\n');
constexpr QChar CrPicture(0x240D);
constexpr QChar LfPicture(0x240A);

bool fitsCodePage(const QString &text) {
    for (QChar c : text)
        if (platform::cp1252Code(c) < 0)
            return false;
    return true;
}

} // namespace

QString NotesParentFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QString();
    return data + QStringLiteral("/Quillmarsden Interactive Software");
}

QString NotesFolder() {
    const QString parent = NotesParentFolder();
    return parent.isEmpty() ? QString() : parent + QStringLiteral("/notes");
}

bool EnsureFolder(const QString &path, QString *why) {
    if (path.isEmpty()) {
        if (why)
            *why = QStringLiteral("There is no folder for notes on this system.");
        return false;
    }
    if (QFileInfo(path).isDir())
        return true;
    // Only the last level: the folder above must already be there.
    if (QDir().mkdir(path))
        return true;
    if (why)
        *why = QStringLiteral("The folder \"%1\" could not be created.").arg(QDir::toNativeSeparators(path));
    return false;
}

bool EnsureNotesFolders(QString *why) {
    // The user's data folder stands where "Program Files" stood, which a Windows machine always
    // has; a fresh account may not have it yet, so it is made here and only the two folders of
    // the program are then made one level at a time.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty() && !QDir().mkpath(data)) {
        if (why)
            *why =
                QStringLiteral("The folder \"%1\" could not be created.").arg(QDir::toNativeSeparators(data));
        return false;
    }
    return EnsureFolder(NotesParentFolder(), why) && EnsureFolder(NotesFolder(), why);
}

QString NotesFileName(const QString &book, const QString &chapter) {
    return book + chapter + QStringLiteral(".dat");
}

QString NotesPath(const QString &book, const QString &chapter, QString *why) {
    const QString folder = NotesFolder();
    if (folder.isEmpty()) {
        if (why)
            *why = QStringLiteral("There is no folder for notes on this system.");
        return QString();
    }
    const QString name = NotesFileName(book, chapter);
    // Named as study files are: any name that stays one file of the folder ("John3..5.dat"). A
    // backslash is refused as well, as it would be a separator where the notes came from.
    if (!platform::IsFileOfFolder(name) || name.contains(QLatin1Char('\\'))) {
        if (why)
            *why = QStringLiteral("Notes are not kept for \"%1 %2\": the name holds a path separator.")
                       .arg(book, chapter);
        return QString();
    }
    return folder + QLatin1Char('/') + name;
}

QString NotesCaption(const QString &book, const QString &chapter) {
    QString caption = QStringLiteral("Notes for ") + book;
    if (!chapter.isEmpty())
        caption += QLatin1Char(' ') + chapter;
    return caption;
}

QString NotesBoxText(const QString &fileText) {
    QString box;
    box.reserve(fileText.size());
    for (qsizetype i = 0, n = fileText.size(); i < n; ++i) {
        const QChar c = fileText.at(i);
        if (c == CR && i + 1 < n && fileText.at(i + 1) == LF) {
            box += LF;
            ++i;
        } else if (c == CR) {
            box += CrPicture;
        } else if (c == LF) {
            box += LfPicture;
        } else {
            box += c;
        }
    }
    return box;
}

QString NotesFileText(const QString &boxText) {
    QString file;
    file.reserve(boxText.size() + boxText.size() / 16);
    for (const QChar c : boxText) {
        // A line break typed in the box, whichever way the box keeps it.
        if (c == LF || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            file += QLatin1String("\r\n");
        else if (c == CrPicture)
            file += CR;
        else if (c == LfPicture)
            file += LF;
        else
            file += c;
    }
    return file;
}

bool PrintEnabledFor(const QString &text) {
    for (QChar c : text)
        if (c != QLatin1Char(' '))
            return true;
    return false;
}

PassageNotes::LoadResult PassageNotes::LoadNotes(const QString &book, const QString &chapter) {
    LoadResult result;
    QString why;
    m_notesFile = NotesPath(book, chapter, &why);
    result.caption = NotesCaption(book, chapter);
    if (m_notesFile.isEmpty()) {
        result.error = why;
        return result;
    }
    if (!QFileInfo(m_notesFile).isFile())
        return result;
    QFile f(m_notesFile);
    QByteArray bytes;
    bool read = f.open(QIODevice::ReadOnly);
    if (read) {
        bytes = f.readAll();
        read = f.error() == QFileDevice::NoError;
    }
    if (!read) {
        // What the file holds is unknown, so nothing may ever be written over it: the box belongs
        // to no passage until notes are read again.
        result.error = QStringLiteral("The notes file \"%1\" could not be read: %2. It is left as it is, "
                                      "and no notes can be typed for this passage.")
                           .arg(QDir::toNativeSeparators(m_notesFile), f.errorString());
        m_notesFile.clear();
        return result;
    }
    // Notes that the code page could not hold were kept as UTF-8 behind a byte-order mark.
    const QString text = bytes.startsWith(Utf8Mark) ? QString::fromUtf8(bytes.mid(Utf8Mark.size()))
                                                    : platform::decodeCp1252(bytes);
    result.text = NotesBoxText(text);
    result.printEnabled = PrintEnabledFor(text);
    return result;
}

bool PassageNotes::SaveNotes(const QString &boxText, QString *why) const {
    if (m_notesFile.isEmpty())
        return true;
    const QString text = NotesFileText(boxText);
    const QByteArray bytes = fitsCodePage(text) ? platform::encodeCp1252(text) : Utf8Mark + text.toUtf8();
    QSaveFile f(m_notesFile);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (why)
            *why = QStringLiteral("The notes could not be saved to \"%1\": %2.")
                       .arg(QDir::toNativeSeparators(m_notesFile), f.errorString());
        return false;
    }
    return true;
}

} // namespace bible
