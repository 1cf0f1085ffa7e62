#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace panel {

// The stored description of one placed control: named values, matched without regard to case,
// kept in the order they were first written. Only values that differ from their defaults are
// kept, so a description lists just what makes an instance different.
class PropertyBag {
public:
    // The value stored under name (any case), or def when there is none.
    QVariant ReadProperty(const QString &name, const QVariant &def = QVariant()) const;
    // Stores value under name; a value equal to def removes the entry instead.
    void WriteProperty(const QString &name, const QVariant &value, const QVariant &def = QVariant());

    bool Contains(const QString &name) const;
    // The entries as stored, keys in the case they were written in.
    const QList<QPair<QString, QVariant>> &Entries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.isEmpty(); }

private:
    int indexOf(const QString &name) const;

    QList<QPair<QString, QVariant>> m_entries;
};

} // namespace panel
