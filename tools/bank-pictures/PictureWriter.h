// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Catalogue.h"

#include <QImage>
#include <QString>

// Draws a bank picture and returns it in the stored form: 8-bit indexed, 320×200.
QImage renderBankPicture(const BankPicture& picture);

// Writes the picture as a BMP file and returns its size in bytes; throws std::runtime_error with
// a Hungarian message when the file cannot be written.
qint64 writeBankPicture(const BankPicture& picture, const QString& path);
