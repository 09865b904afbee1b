#pragma once
#include <QApplication>
#include <QPalette>
#include <QString>
#include <QStyle>

namespace zv::test {

// Restores the application's style and palette, which a test of the looks changes, for the tests after it.
class LookScope {
  public:
    LookScope() : m_style(QApplication::style()->name()), m_palette(QApplication::palette()) {}
    ~LookScope() {
        QApplication::setStyle(m_style);
        QApplication::setPalette(m_palette);
    }
    LookScope(const LookScope&) = delete;
    LookScope& operator=(const LookScope&) = delete;

  private:
    QString m_style;
    QPalette m_palette;
};

}  // namespace zv::test
