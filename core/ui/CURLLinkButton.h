#pragma once
#include <QColor>
#include <QPushButton>

namespace zv {

// A button drawn as a hyperlink: link, hover, visited and disabled colours, underlined while the mouse is
// over it, a hand cursor. A click opens prefix + address (or prefix + its text when the address is empty)
// through the launcher and marks the link visited. Space does nothing; Return opens on release.
class CURLLinkButton : public QPushButton {
    Q_OBJECT
  public:
    explicit CURLLinkButton(const QString& text = QString(), QWidget* parent = nullptr);

    void SetURL(const QString& address) { m_address = address; }
    void SetPrefix(const QString& prefix) { m_prefix = prefix; }
    // Prefix + address, or prefix + the button's text when there is no address.
    QString GetURL() const;
    void SetColours(const QColor& link, const QColor& hover, const QColor& visited);

    bool IsVisited() const { return m_visited; }
    bool IsHovering() const { return m_hover; }
    // The colour the text is drawn in now.
    QColor TextColor() const;

  signals:
    // Opening the target failed (the control id is the button's object name as a number).
    void LinkOpenFailed(int controlId);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void OpenTarget();
    QFont UnderlinedFont() const;

    QColor m_linkColour;
    QColor m_hoverColour;
    QColor m_visitedColour{0x80, 0x00, 0x80};
    QColor m_disabledColour;
    bool m_hover = false;
    bool m_visited = false;
    QString m_address;
    QString m_prefix;
};

}  // namespace zv
