#pragma once
// The register window's commands over the record fixture: message boxes answered
// from a queue (OK when it is empty) and recorded with their titles, and the
// operation log collected.

#include <QToolButton>

#include "core/log/mLogData.h"
#include "property_record/RecordFixture.h"

class CommandsTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            titles << r.title;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) { log << r.action + u'|' + r.func[0] + u'|' + r.func[1]; });
        // Every image starts published for everybody ([Default] of the settings; the
        // windows' fixture puts the settings back).
        ConfigSetting.Default_DrawingHP.fill(true);
        ConfigSetting.Default_ImageHP.fill(true);
        ConfigSetting.Default_MovieHP = true;
        ConfigSetting.Default_DrawingKaiin.fill(false);
        ConfigSetting.Default_ImageKaiin.fill(false);
        ConfigSetting.Default_MovieKaiin = false;
    }
    void TearDown() override {
        mLogData::setSink({});
        mLogData::LoggingOn = false;
        RecordTest::TearDown();
    }
    // The property moved to T_不要物件 with a class.
    void storeInClass(int no, int cls) {
        exec(u"DELETE FROM T_取扱物件 WHERE 物件番号=?", {no});
        addFullProperty(no, u"T_不要物件"_qs);
        exec(u"UPDATE T_不要物件 SET 物件分類=? WHERE 物件番号=?", {cls, no});
    }
    QToolButton* ribbon(fEstMastEx* w, const QString& name) { return w->ctl<QToolButton>(name); }
    VbComboBox* combo(fEstMastEx* w, const QString& name) { return w->ctl<VbComboBox>(name); }
    VbTextBox* box(fEstMastEx* w, const QString& name) { return w->ctl<VbTextBox>(name); }
    void clearBoxes() {
        boxes.clear();
        titles.clear();
    }

    QList<int> answers;
    QStringList titles;
    QStringList log;
};
