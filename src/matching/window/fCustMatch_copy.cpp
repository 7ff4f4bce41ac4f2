// The extraction record copy: the current record of a source appended to a target
// recordset, fields paired by position, texts fitted into the target's sizes in
// CP932 bytes (half-width first, then cut on a whole character).
#include "core/shellkt/mShellKt_text.h"
#include "matching/window/fCustMatch.h"
#include "platform/db/Recordset.h"
#include "platform/text/TextConvert.h"

void fCustMatch::CopyCurrentRecord(const ldb::Recordset& source, ldb::Recordset& target) {
    if (PrintColumnUpper < 1)
        return;
    target.addNew();
    const int fields = target.fieldCount();
    for (int i = 0; i < fields; ++i) {
        ldb::Field to = target.field(i);
        const QVariant value = i < source.fieldCount() ? source.field(i).value() : QVariant();
        if (to.type() != ldb::FieldType::Text) {
            to.setValue(value);
            continue;
        }
        const QString text = value.isValid() ? value.toString() : QString();
        const int size = to.size();
        if (mShellKt::GetByteLength(text) <= size) {
            to.setValue(text);
            continue;
        }
        const QString narrow = TextConvert::toNarrow(text);
        to.setValue(mShellKt::GetByteLength(narrow) > size ? mShellKt::LeftByte(narrow, size) : narrow);
    }
    target.update();
}
