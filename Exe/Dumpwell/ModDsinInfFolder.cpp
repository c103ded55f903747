#include "Dumpwell/ModDsinInf.h"
#include "Platform/Ui/MessageService.h"

namespace ModDsinInf {

QString FncDirSansyo(QWidget* owner, const QString& prompt, const QString& folder) {
  Ui::FileDialogRequest request;
  request.kind = Ui::FileDialogRequest::Kind::Folder;
  request.title = prompt;
  request.directory = folder;
  return Ui::chooseFile(request, owner);
}

}  // namespace ModDsinInf
