#pragma once
#include "CDialogBase.h"

namespace zv {
class CDataBild;
}

namespace zv::viewer {

class CZvData;
class CViewerMessages;

// "Eigenschaften Bild": the fields of one picture, read-only, with its LAN file and its keywords and their
// aliases. F1 asks for the help topic of the picture dialogs.
class CDiaBildInfo : public CDialogBase {
    Q_OBJECT
  public:
    static constexpr int kHelpTopic = 8;

    CDiaBildInfo(const CZvData& data, CViewerMessages& messages, QWidget* parent = nullptr);
    void SetPicture(const CDataBild& picture) { m_picture = &picture; }

  protected:
    bool OnInitDialog() override;
    void OnHelpKey() override;

  private:
    const CZvData& m_data;
    CViewerMessages& m_messages;
    const CDataBild* m_picture = nullptr;
};

}  // namespace zv::viewer
