#pragma once
#include <QString>
#include <optional>

class QWidget;

namespace zv {

// One line of text asked of the user; masked for a password (the typed characters are not shown).
struct CTextQuestion {
    QString caption;
    QString label;
    QString text;  // the answer offered at the start
    bool masked = false;
    int maxLength = 0;  // 0: no limit
};

class CTextQuestionService {
  public:
    virtual ~CTextQuestionService() = default;
    // The text given with OK, or nothing when cancelled.
    virtual std::optional<QString> Ask(QWidget* parent, const CTextQuestion& question) = 0;
};

// A Qt input dialog with the buttons "OK" and "Abbrechen".
class CQtTextQuestionService final : public CTextQuestionService {
  public:
    std::optional<QString> Ask(QWidget* parent, const CTextQuestion& question) override;
};

}  // namespace zv
