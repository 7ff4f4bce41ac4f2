#pragma once
// Start values of the bank accounts window "fAgentAccuntNumber" of one agent, shown
// modally: AgentAccuntShowMode 0 editing, 1 view only. Nothing is handed back; a caller
// reads 口座番号マスタ again after the window has closed.

#include <QStringView>
#include <QtGlobal>

struct fAgentAccuntNumberRequest {
    static constexpr QStringView kWindow = u"fAgentAccuntNumber";
    qint32 GyosyaNo = 0;
    int AgentAccuntShowMode = 0;
};
