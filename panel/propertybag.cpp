/*
 * Keeps a list of name and value pairs searched without regard to case.
 */
#include "propertybag.h"

namespace panel {

int PropertyBag::indexOf(const QString &name) const {
    for (int i = 0; i < m_entries.size(); ++i) {
        // A linear search; the first entry whose name matches in any case wins.
        if (m_entries.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &def) const {
    const int i = indexOf(name);
    return i < 0 ? def : m_entries.at(i).second;
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &value, const QVariant &def) {
    const int i = indexOf(name);
    // A default left invalid never matches, so a plain write always stores its value.
    if (def.isValid() && value == def) {
        if (i >= 0)
            m_entries.removeAt(i);
        return;
    }
    if (i >= 0)
        m_entries[i] = qMakePair(name, value);
    else
        m_entries.append(qMakePair(name, value));
}

bool PropertyBag::Contains(const QString &name) const {
    return indexOf(name) >= 0;
}

} // namespace panel
