/*
 * Builds the error and passes the description to std::runtime_error, so what() returns it as well.
 */
#include "runtime_error.h"

namespace platform {

RuntimeError::RuntimeError(qint32 number, QString source, QString description)
    : std::runtime_error(description.toStdString()), m_number(number), m_source(std::move(source)),
      m_description(std::move(description)) {}

} // namespace platform
