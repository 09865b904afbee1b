#pragma once
#include <QString>
#include <stdexcept>

namespace zv {

// The database engine's exception: every failed SQLite call raises it, with the engine's code and text.
class CDbException : public std::runtime_error {
  public:
    CDbException(int code, const QString& message, const QString& sql = QString());

    int Code() const { return m_code; }
    const QString& Message() const { return m_message; }
    const QString& Sql() const { return m_sql; }

  private:
    int m_code;
    QString m_message;
    QString m_sql;
};

}  // namespace zv
