#pragma once
#include <QtGlobal>
#include <vector>

class QWidget;

namespace zv {

class CAppData;
class CFormBild;

// The picture window's commands on its marked or all pictures and its tools: the bulk change, the
// metadata import, the transfer into the selected picture folder, the picture default values and the check of
// the image files; the help of the window. Constructed for one command on the form that runs it.
class CPictureFormCommands {
  public:
    CPictureFormCommands(CFormBild& form, CAppData& appData) : m_form(form), m_appData(appData) {}

    // True when id is one of these commands; *enabled then says whether it can run. The commands refuse
    // with their own messages, so each is enabled whenever the window is active.
    static bool Handles(int id, bool* enabled);
    // Runs the command; false when id is not one of these.
    bool Run(int id);

    // "Markierte Bilder in Bildordner einfügen": the selected rows.
    void AddMarkedToFolder();
    // "Inhalt der Bildliste in Bildordner einfügen": every row, after a question.
    void AddAllToFolder();
    // "Vorgabewerte laden": the defaults file into the fields, as an edit of the shown picture.
    void LoadDefaults();
    // "Als Vorgabewerte speichern": the fields into the defaults and their file; a file that cannot be
    // written is said.
    void SaveDefaults();
    // The image files of all rows that are missing, in a message box.
    void CreateThumbnails();
    void CheckImageFiles();

    // Adds the pictures (record numbers, negative ones skipped) in order to the folder selected in the
    // folder window, through the main frame. Without a selected folder says so and adds nothing; with
    // askFirst the user must agree first. False when nothing was sent.
    static bool TransferToFolder(const std::vector<qint32>& pictures, bool askFirst, QWidget* parent);

  private:
    void Inform(int textId) const;

    CFormBild& m_form;
    CAppData& m_appData;
};

}  // namespace zv
