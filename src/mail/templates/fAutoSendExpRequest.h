#pragma once
// Start values of the comment-text window fAutoSendExp, shown modally (the factory
// returns when it closed): Mobile 1 PC texts, 2 mobile texts (any other value: PC);
// SendMode 0 the texts of the automatic band sending on a property change
// (雛形説明マスタ<n>), any other value those of band sending (帯送信用雛型説明マスタ<n>).

#include <QStringView>

struct fAutoSendExpRequest {
    static constexpr QStringView kWindow = u"fAutoSendExp";
    int Mobile = 1;
    int SendMode = 0;
};
