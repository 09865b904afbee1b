#pragma once
#include <QLocale>
#include <QTranslator>

namespace zv {

// Qt's own texts and formats in German for as long as it lives: the translation of the Qt base library
// (file dialogs, page setup, the text fields' context menu, shortcut labels "Strg+S") and the German
// locale (calendar and month names). Made once at start, after the application object.
class CQtGerman {
  public:
    CQtGerman();
    ~CQtGerman();
    CQtGerman(const CQtGerman&) = delete;
    CQtGerman& operator=(const CQtGerman&) = delete;

    // False when Qt's German translation is not installed (Qt then speaks English).
    bool IsLoaded() const { return m_loaded; }

  private:
    QTranslator m_translator;
    QLocale m_previousLocale;
    bool m_loaded = false;
};

}  // namespace zv
