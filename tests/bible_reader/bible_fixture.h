#pragma once

#include "platform/files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

// A private copy of the fixture program folder, so that the files a lookup creates stay in it.
class ProgramFolderFixture {
public:
    ProgramFolderFixture() {
        const QString from = QStringLiteral(QM_FIXTURES_DIR "/program");
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = m_dir.path() + "/program" + file.mid(from.size());
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(file, target);
        }
        platform::SetProgramFolder(folder());
    }
    ~ProgramFolderFixture() { platform::SetProgramFolder(QString()); }
    QString folder() const { return m_dir.path() + "/program"; }
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
