#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// The one error type of the program: what a failing operation raises. Number, source and
// description are kept apart so that a window can show them and a test can compare them.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(qint32 number, QString source, QString description);

    qint32 number() const { return m_number; }
    const QString &source() const { return m_source; }
    const QString &description() const { return m_description; }

private:
    qint32 m_number;
    QString m_source;
    QString m_description;
};

// Number of the errors raised for missing or malformed content files.
constexpr qint32 ContentErrorNumber = 53;

} // namespace platform
