// fAgentMastEx: the agent's documents: the folder Agent/<n>/ of a parsed positive agent
// number, its file count (every depth, symbolic links neither followed nor counted, so a
// link loop neither hangs nor counts twice), the marker of pbDocument and the document
// window with what the register refreshes after a mail was sent from it.

#include <QAbstractButton>
#include <QFile>
#include <filesystem>
#include <system_error>

#include "agent/GyosyaListState.h"
#include "agent/IAgentMailDocs.h"
#include "agent/fAgentMastEx.h"
#include "core/os/mShlwVB.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr unsigned kStored = 0x0000FFFF;

unsigned buttonFaceBgr() {
    const QColor face = QPalette().color(QPalette::Button);
    return VbControl::bgr(face.red(), face.green(), face.blue());
}

} // namespace

int fAgentMastEx::GetDocumentCount() {
    m_documentCount = 0;
    qint32 number = 0;
    if (shownGyosyaNo(number) && number > 0) {
        const QString folder =
            mShlwVB::AddBackslash(AppFolder() + QStringLiteral("Agent\\") + QString::number(number));
        CountFolderFiles(folder);
    }
    return m_documentCount;
}

void fAgentMastEx::CountFolderFiles(const QString& folder) {
    namespace fs = std::filesystem;
    const fs::path root(QFile::encodeName(AppEnv::nativePath(folder)).toStdString());
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(root, ec);
    if (ec || !fs::is_directory(status))
        return;
    // The iterator does not enter linked folders; linked files are not counted.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && !it->is_symlink(typeError))
            ++m_documentCount;
    }
}

void fAgentMastEx::MarkDocumentButton() {
    auto* button = ctl<QWidget>(QStringLiteral("pbDocument"));
    const int count = GetDocumentCount();
    if (ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->text().trimmed().isEmpty()) {
        VbControl::setBackColor(button, buttonFaceBgr());
        button->setToolTip(QString());
    } else if (count > 0) {
        VbControl::setBackColor(button, kStored);
        button->setToolTip(QString::number(count) + QStringLiteral("個のファイルが保存されています"));
    } else {
        VbControl::setBackColor(button, buttonFaceBgr());
        button->setToolTip(QStringLiteral("ファイルが保存されていません"));
    }
}

void fAgentMastEx::SetDocumentMailRecipient() {
    const QString office = ctl<VbTextBox>(QStringLiteral("txtEmail"), 0)->text();
    const QString home = ctl<VbTextBox>(QStringLiteral("txtEmail"), 1)->text();
    MailRecipientAddress = !office.isEmpty() ? office : home;
    MailRecipientName = ctl<VbTextBox>(QStringLiteral("txtGyosyaName"))->text();
}

void fAgentMastEx::pbDocument_Click() {
    qint32 number = 0;
    if (!shownGyosyaNo(number) || number <= 0)
        return;
    SetDocumentMailRecipient();
    const bool mailed = IAgentMailDocs::instance().OpenDocuments(this, number, OpenMode);
    MarkDocumentButton();
    if (!mailed)
        return;
    const QString no = QString::number(number);
    GyosyaList_Get(GyosyaListQuery);
    if (GyosyaListRow >= 1 && GyosyaListRow < gyosyaGrid()->Rows())
        gyosyaGrid()->setTopRow(GyosyaListRow);
    if (CurrentKind == 0 || CurrentKind == 2) {
        SelectGyosyaRow(no);
        ToggleGyosyaSelect();
    }
    ReloadPropertyList(no);
    setStatusPanelText(2, GetSendDateText(no));
    ReloadMail();
}
