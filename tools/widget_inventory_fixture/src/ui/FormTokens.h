/*
 * Declares the token-to-widget factory, which needs a non-empty token and may return null.
 */
#pragma once
#include <QString>
class QWidget;
namespace FormTokens {
QWidget* makeToken(const QString& token, QWidget* parent);
}
