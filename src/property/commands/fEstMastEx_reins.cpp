// fEstMastEx: the REINS command. The import window opens on the register's list query
// and shown property; at its close it searches the list again and reads the property
// back through IReinsGetOwner.

#include <QLabel>

#include "core/config/ConfigSetting.h"
#include "platform/dialogs/MessageService.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "property/register/IEstMastLinks.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

void fEstMastEx::ReinsLookup() {
    // The import may overwrite the shown property: unsaved input in the edit state is
    // asked about first.
    if (RegisterState == 2 && ReadResult == 0 && CheckModified(2) == -1) {
        const QString source = ConfigSetting.ReinsArea == 3 ? QStringLiteral("ふれんず") : QStringLiteral("レインズ");
        if (MsgBox::show(QStringLiteral("物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は") + source
                             + QStringLiteral("取込でデータが上書きされる可能性があります。\r\n\r\n"
                                              "操作を中止する場合は「いいえ」をクリックしてください。"),
                         MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                         QStringLiteral("変更内容未登録"), this)
            != MsgBox::vbYes)
            return;
    }
    // The hourglass while the duplicate check closes and the REINS window loads.
    WaitPointer wait;
    if (OverlapFormClose() != 0)
        return;
    CheckWinUnload();
    TagSupportUnload();
    if (IEstMastLinks* links = IEstMastLinks::instance())
        links->openReinsGet(this, m_syubetu, GetBukkenNo(), m_sqlBuilder.get());
}
