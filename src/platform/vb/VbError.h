#pragma once
// A run-time error of the VB conversion and date functions (type mismatch 13,
// overflow 6, invalid procedure call 5), thrown to the caller as the system's
// procedures expect; callers that must not fail catch it.

#include <QString>
#include <stdexcept>

class VbError : public std::runtime_error {
public:
    enum Number { InvalidCall = 5, Overflow = 6, TypeMismatch = 13 };

    explicit VbError(int number)
        : std::runtime_error(describe(number).toStdString()), m_number(number) {}

    int number() const { return m_number; }

    // The Japanese description the system shows for the error number.
    static QString describe(int number) {
        switch (number) {
        case InvalidCall: return QStringLiteral("プロシージャの呼び出し、または引数が不正です。");
        case Overflow: return QStringLiteral("オーバーフローしました。");
        case TypeMismatch: return QStringLiteral("型が一致しません。");
        default: return QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
        }
    }

private:
    int m_number;
};
