/*
 * Hands the message to std::runtime_error as UTF-8, so what() carries it too.
 */
#include "CDbException.h"

namespace zv {

CDbException::CDbException(int code, const QString& message, const QString& sql)
    : std::runtime_error(message.toStdString()), m_code(code), m_message(message), m_sql(sql) {}

}  // namespace zv
