#pragma once

// Where the reader benchmarks find the King James text: QM_BIBLE_DIR, else the build's app
// folder; when neither holds it, a text of the same size and shape is generated in a temporary
// folder (Psalms and John, with an index of 66 books).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace bench {

inline std::unique_ptr<QTemporaryDir> generated;

// Psalms: 150 chapters, 2461 verses, about 254 KB; John: 21 chapters, 879 verses, about 107 KB;
// verses wrapped at about 70 characters, CR LF line ends, a paragraph sign now and then.
inline void WriteBook(const QString &path, const QString &name, int chapters, int verses, int verseLength) {
    QByteArray out = name.toLatin1() + "\r\n";
    const QByteArray words = "and the LORD said unto them behold I will make thee a great nation ";
    int made = 0;
    for (int c = 1; c <= chapters; ++c) {
        const int inChapter = verses / chapters + (c <= verses % chapters ? 1 : 0);
        for (int v = 1; v <= inChapter; ++v, ++made) {
            out += QByteArray::number(c).rightJustified(3, '0') + ':' +
                   QByteArray::number(v).rightJustified(3, '0') + ' ';
            if (made % 7 == 0)
                out += "\xB6 ";
            QByteArray text;
            while (text.size() < verseLength)
                text += words.mid((made * 13 + text.size()) % 40, 20);
            for (int at = 0; at < text.size(); at += 70) {
                if (at > 0)
                    out += ' ';
                out += text.mid(at, 70) + "\r\n";
            }
            out += "\r\n";
        }
    }
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(out);
}

inline QString BibleFolder() {
    QString dir = qEnvironmentVariable("QM_BIBLE_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral(QM_DEFAULT_BIBLE_DIR);
    if (QFileInfo(dir + QStringLiteral("/kjv/kjv19")).size() > 0 &&
        QFileInfo(dir + QStringLiteral("/kjv/kjv43")).size() > 0)
        return dir;
    generated = std::make_unique<QTemporaryDir>();
    const QString g = generated->path();
    QDir(g).mkdir(QStringLiteral("kjv"));
    QByteArray index;
    for (int b = 1; b <= 66; ++b)
        if (b == 19)
            index += "Psalms|150\r\n";
        else if (b == 43)
            index += "John|21\r\n";
        else
            index += "Book" + QByteArray::number(b) + "|20\r\n";
    QFile f(g + QStringLiteral("/biblekjv.idx"));
    if (f.open(QIODevice::WriteOnly))
        f.write(index);
    f.close();
    WriteBook(g + QStringLiteral("/kjv/kjv19"), QStringLiteral("Psalms"), 150, 2461, 95);
    WriteBook(g + QStringLiteral("/kjv/kjv43"), QStringLiteral("John"), 21, 879, 112);
    std::fprintf(stderr, "No King James text in %s: using a generated text of the same shape.\n",
                 qPrintable(dir));
    return g;
}

} // namespace bench
