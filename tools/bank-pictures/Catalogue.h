// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPainter>
#include <QString>

#include <functional>

// Every picture the sample banks use, by the file name the banks' "Kép" column gives.
struct BankPicture {
    QString file;
    int grade; // 5 or 6: the bank folder it belongs in
    std::function<void(QPainter&)> draw;
};

const QList<BankPicture>& bankPictures();
