#pragma once
#include <QLayout>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

#include "CDialogTemplate.h"

namespace zv {

// Places the controls of a window made from a template when the window is larger than the template: each
// control moves and grows by its shares of the extra width and height (CControlFollow). The template's size
// is the window's minimum and preferred size; controls that stay put are not touched, so code may move them.
class CAnchorLayout : public QLayout {
    Q_OBJECT
  public:
    CAnchorLayout(QWidget* host, const QSize& baseSize);

    // Lets widget follow the window from its present geometry, which stands for the template's size.
    void Follow(QWidget* widget, const CControlFollow& follow);
    // Gives a follower a new place for the template's size and puts it where that place is now.
    void Rebase(QWidget* widget, const QRect& base);
    // The follow rule of widget (all zero when it stays put).
    CControlFollow FollowOf(const QWidget* widget) const;
    QSize BaseSize() const { return m_baseSize; }
    // A control's rectangle for a window of size: pure, so tests can check it without widgets.
    static QRect Place(const QRect& base, const CControlFollow& follow, const QSize& baseSize,
                       const QSize& size);

    QSize sizeHint() const override { return m_baseSize; }
    QSize minimumSize() const override { return m_baseSize; }
    void setGeometry(const QRect& rect) override;
    // The followers are widgets, not layout items.
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }
    int count() const override { return 0; }

  private:
    struct CFollower {
        QPointer<QWidget> widget;
        QRect base;
        CControlFollow follow;
    };
    QSize m_baseSize;
    std::vector<CFollower> m_followers;
};

}  // namespace zv
