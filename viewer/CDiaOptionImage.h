#pragma once
#include "CDialogBase.h"

namespace zv {
class CSettingsStore;
}

namespace zv::viewer {

class COptions;
class CViewerMessages;

// "Optionen Anzeige digitales Bild": the detail picture or the preview. OK stores the choice as the
// picture kind and saves the options.
class CDiaOptionImage : public CDialogBase {
    Q_OBJECT
  public:
    static constexpr int kHelpTopic = 8;

    CDiaOptionImage(CSettingsStore& store, CViewerMessages& messages, QWidget* parent = nullptr);
    void SetOptions(COptions& options) { m_options = &options; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    CSettingsStore& m_store;
    CViewerMessages& m_messages;
    COptions* m_options = nullptr;
};

}  // namespace zv::viewer
