// fEstMastEx: the publish-flag part of the change detection. The publish flags of the
// images (website 公開, members 画像公開) are kept beside the property row, so the
// column walk of CheckModified cannot see them: after it found no column changed,
// the flags now set are compared with the flags as loaded or last saved, counting
// only slots whose image is stored, and the map's member flag with 緯度経度マスタ.

#include "core/log/ErrorInfo.h"
#include "core/syslib/SysLib_input.h"
#include "core/syslib/SysLib_lookups.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fEstMastEx_record.h"

namespace {

// Compares the publish flags on screen with those loaded or last saved, and the map's member flag
// with its master row, answering -1 for a difference and 0 for none. CheckKoukaiModified drives
// the work: photos, floor plans, movie and then map. The two compare helpers hand back the item's
// label and both values through reference parameters, which they clear on entry. Holding Ctrl
// shows the difference found in a message box.
QString flagText(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

// Returns -1 at the first flag that differs and belongs to a stored image, else 0 with the three
// texts left empty. The member argument picks which of the two flags is compared, so a full check
// of one kind takes two calls.
int fEstMastEx::CompareKoukaiFlags(ldb::Database& db, const QString& kind, const std::vector<ImageFlag>& loaded,
                                   const std::vector<ImageFlag>& current, bool member, QString& label,
                                   QString& stored, QString& now) {
    label.clear();
    stored.clear();
    now.clear();
    const bool photos = kind == u"写真";
    const int perRow = photos ? 5 : 2;
    const QString no = ctl<VbTextBox>(u"txtBukkenNo"_qs)->text();
    int position = 1;
    for (size_t e = 0; e < current.size(); ++e) {
        // The loaded list may be shorter than the current one; a slot it lacks is compared as if
        // it had been loaded with the default flags.
        const ImageFlag before = e < loaded.size() ? loaded[e] : ImageFlagDefault;
        const bool was = member ? before.member : before.publish;
        const bool is = member ? current[e].member : current[e].publish;
        if (was == is) {
            ++position;
            continue;
        }
        // The flat index becomes a grid place, five to a row for photos and two otherwise: photo
        // index 7 gives row 1, column 2, while index 3 of the other kind gives row 1, column 1.
        const int row = int(e) / perRow, col = int(e) % perRow;
        const int slot = photos ? FlagIndexToGazouIndex2(row, col) : FlagIndexToGazouIndex1(row, col);
        // The database is asked only about slots whose flag differs. A changed flag on a slot
        // without an image does not count, and the walk goes on.
        if (GazouExists(db, slot, no)) {
            label = kind + QString::number(position);
            stored = flagText(was);
            now = flagText(is);
            return -1;
        }
    }
    return 0;
}

int fEstMastEx::CompareMovieKoukai(ldb::Database& db, bool loaded, bool current, QString& label, QString& stored,
                                   QString& now) {
    label.clear();
    stored.clear();
    now.clear();
    // Equal flags return before the database is asked.
    if (loaded == current || !GazouExists(db, 10, ctl<VbTextBox>(u"txtBukkenNo"_qs)->text()))
        return 0;
    label = QStringLiteral("動画");
    stored = flagText(loaded);
    now = flagText(current);
    return -1;
}

int fEstMastEx::CheckKoukaiModified(bool withImages) {
    try {
        ldb::Database db = windowDatabase();
        QString label, stored, now;
        bool found = false;
        if (withImages) {
            struct Step {
                const char16_t* kind;
                const std::vector<ImageFlag>* loaded;
                const std::vector<ImageFlag>* current;
                bool member;
            };
            const Step steps[] = {{u"写真", &PhotoFlagsOld, &PhotoFlags, false},
                                  {u"写真", &PhotoFlagsOld, &PhotoFlags, true},
                                  {u"間取", &MadoriFlagsOld, &MadoriFlags, false},
                                  {u"間取", &MadoriFlagsOld, &MadoriFlags, true}};
            for (const Step& s : steps) {
                found = CompareKoukaiFlags(db, QString::fromUtf16(s.kind), *s.loaded, *s.current, s.member, label, stored,
                                           now) == -1;
                if (found) {
                    if (s.member)
                        label += QStringLiteral("画像公開");
                    // Stop at the first hit: another compare call would clear the label and values
                    // just found.
                    break;
                }
            }
            if (!found)
                found = CompareMovieKoukai(db, SingleFlagOld.publish, SingleFlag.publish, label, stored, now) == -1;
            // Testing found first also protects the result, since the call itself would empty the
            // three texts.
            if (!found && CompareMovieKoukai(db, SingleFlagOld.member, SingleFlag.member, label, stored, now) == -1) {
                found = true;
                label += QStringLiteral("画像公開");
            }
        }
        const QString noText = ctl<VbTextBox>(u"txtBukkenNo"_qs)->text();
        // The map check runs even when withImages is false, but needs a property number.
        if (!noText.isEmpty()) {
            const qint32 no = GetBukkenNo();
            if (SysLib::HasMapPosition(no, db)) {
                const bool member = SysLib::IsMapMemberOnly(no, db);
                // The reference value here is read from the master at this moment, not from the
                // loaded flags. A difference replaces the label and values of an image found
                // earlier, so the message names the map.
                if (member != m_googleMapKaiin) {
                    label = QStringLiteral("GoogleMap公開");
                    stored = flagText(member);
                    now = flagText(m_googleMapKaiin);
                    found = true;
                }
            }
        }
        if (found && SysLib::IsCtrlKeyDown())
            MsgBox::show(u"物件番号="_qs + noText + u"\r\n項目="_qs + label + u"\r\n参照値("_qs
                             + QString::number(stored.size()) + u")="_qs + stored + u"\r\n変更値("_qs
                             + QString::number(now.size()) + u")="_qs + now,
                         MsgBox::vbOKOnly, QString(), this);
        return found ? -1 : 0;
    } catch (const AppError& e) {
        // A failed comparison answers -1 like a real change, so the caller does not take an error
        // for "nothing changed".
        showError(e, errorReportBox(QStringLiteral("fEstMastEx.CheckKoukaiModified")));
        return -1;
    }
}
