#pragma once

class QWidget;

namespace zv {

// The closing message of an export: success or failure of its result code.
class CStatusBox {
  public:
    virtual ~CStatusBox() = default;

    // Code 0: the success notice, shown only when there is a parent window. Any other code: the failure
    // box, always shown, so that a failure is never silent.
    void Show(QWidget* parent, short resultCode);
};

}  // namespace zv
