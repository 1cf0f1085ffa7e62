#pragma once

#include <QString>

// The passage notes: one plain-text file per book or per book and chapter in the notes folder.
namespace bible {

// "<data folder>/Quillmarsden Interactive Software" and its "notes" folder.
QString NotesParentFolder();
QString NotesFolder();

// Creates the folder when it does not exist; only the last level is made. False with the reason.
bool EnsureFolder(const QString &path, QString *why = nullptr);
// What the reader's load makes before its first find: the user's data folder when it is missing,
// then the notes folder's parent and the notes folder, one level each.
bool EnsureNotesFolders(QString *why = nullptr);

// "John3.dat" for book John and chapter 3 (the chapter as typed, "" for a whole book).
QString NotesFileName(const QString &book, const QString &chapter);
// The full path in the notes folder, or "" with the reason when the name would leave the folder.
QString NotesPath(const QString &book, const QString &chapter, QString *why = nullptr);
// "Notes for John 3", "Notes for John".
QString NotesCaption(const QString &book, const QString &chapter);

// The Print rule: enabled exactly when the text, less leading and trailing blanks, is not empty.
bool PrintEnabledFor(const QString &text);

// The notes box breaks lines with LF; the file with CR LF. A lone CR or a lone LF in the file is a
// character of the notes, not a line break: the box shows it as its control picture (U+240D,
// U+240A) and gives it back unchanged, so a file read and saved again stays byte for byte the same.
QString NotesBoxText(const QString &fileText);
QString NotesFileText(const QString &boxText);

// The notes of the reader window: which file the notes box belongs to, and its reading and writing.
class PassageNotes {
public:
    struct LoadResult {
        QString caption;           // the Notes panel's caption
        QString text;              // the box's new text ("" when missing or unreadable)
        bool printEnabled = false; // Print after loading
        QString error;             // why nothing was read, "" when all went well or the file is missing
    };

    // The window's load: the box belongs to no passage.
    void Reset() { m_notesFile.clear(); }
    const QString &NotesFile() const { return m_notesFile; }

    // Makes the passage the notes passage and reads its file; a missing file creates nothing. A
    // file that cannot be read leaves the box belonging to no passage (NotesFile ""), so that
    // nothing is ever written over notes that were never shown.
    LoadResult LoadNotes(const QString &book, const QString &chapter);
    // Writes the box's text to NotesFile (an empty box writes an empty file). Nothing while the box
    // belongs to no passage (true). False with the message to show when the file cannot be written.
    bool SaveNotes(const QString &boxText, QString *why = nullptr) const;

private:
    QString m_notesFile;
};

} // namespace bible
