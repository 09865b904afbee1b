#pragma once
#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace zv {

// The colour question.
class CColorDialogService {
  public:
    virtual ~CColorDialogService() = default;
    // The chosen colour, or nothing when cancelled. An empty caption keeps the dialog's own title.
    virtual std::optional<QColor> GetColor(QWidget* parent, const QColor& initial,
                                           const QString& caption) = 0;
};

// Qt's colour dialog.
class CQtColorDialogService final : public CColorDialogService {
  public:
    std::optional<QColor> GetColor(QWidget* parent, const QColor& initial, const QString& caption) override;
};

}  // namespace zv
