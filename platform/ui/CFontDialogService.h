#pragma once
#include <QFont>
#include <QString>
#include <optional>

class QWidget;

namespace zv {

// The font question. With effects off the answer never carries underline or strike-out.
class CFontDialogService {
  public:
    virtual ~CFontDialogService() = default;
    // The chosen font, or nothing when cancelled. An empty caption keeps the dialog's own title.
    virtual std::optional<QFont> GetFont(QWidget* parent, const QFont& initial, const QString& caption,
                                         bool effects) = 0;
};

// Qt's font dialog.
class CQtFontDialogService final : public CFontDialogService {
  public:
    std::optional<QFont> GetFont(QWidget* parent, const QFont& initial, const QString& caption,
                                 bool effects) override;
};

}  // namespace zv
