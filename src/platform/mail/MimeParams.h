#pragma once
// A Content-Type or Content-Disposition value read from its raw bytes: the value
// before the first ';' and the parameters after it. Parameters are read as Japanese
// mail writes them:
//   - name="value" or name=value, the value possibly holding encoded words
//     ("=?ISO-2022-JP?B?...?=") or raw 8-bit or ISO-2022-JP bytes;
//   - RFC 2231: name*=charset'lang'%XX..., and the continuations name*0*=..., name*1=...,
//     joined as bytes in their order before the charset converts them.
// A form that wins over the plain one of the same name: the RFC 2231 form. Names are
// compared without letter case; whatever bytes they hold (a name that is not ASCII is
// just another name). Nothing here fails.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class MimeParams {
public:
    MimeParams() = default;
    explicit MimeParams(QByteArrayView rawValue);

    // The value before the first ';', unfolded, trimmed and in lower case
    // ("multipart/mixed", "attachment").
    const QByteArray& value() const { return m_value; }

    // The decoded text of a parameter; empty when absent.
    QString param(QByteArrayView name) const;
    bool hasParam(QByteArrayView name) const;

    // The plain value of a parameter as bytes, quotes removed, nothing decoded
    // (charset labels); empty when absent.
    QByteArray rawParam(QByteArrayView name) const;

private:
    struct Section {
        int index = -1;       // -1 for a parameter without continuation number
        bool extended = false; // '*' after the name or number: charset'lang' and %XX
        QByteArray bytes;     // the value as written, quotes removed
    };
    struct Param {
        QByteArray name; // lower case, without '*' and continuation number
        QList<Section> plain;
        QList<Section> rfc2231;
    };

    const Param* find(QByteArrayView name) const;

    QByteArray m_value;
    QList<Param> m_params;
};
