#include "SystemErrors.h"

#include <QFileInfo>

#include <cerrno>

namespace kviz {

QString systemCause(int errnoValue) {
    switch (errnoValue) {
    case EACCES:
    case EPERM:
        return QStringLiteral("nincs jogosultság a hozzáféréshez");
    case ENOENT:
        return QStringLiteral("nem létezik");
    case ENOTDIR:
        return QStringLiteral("az útvonal egyik része nem mappa");
    case EISDIR:
        return QStringLiteral("ez egy mappa, nem fájl");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("betelt a lemez");
    case EROFS:
        return QStringLiteral("a lemez csak olvasható");
    case ENODEV:
    case ENXIO:
        return QStringLiteral("nincs ilyen eszköz");
    case EIO:
        return QStringLiteral("a lemez vagy a hálózat olvasási/írási hibát jelzett");
    case ENOMEM:
        return QStringLiteral("nincs elég memória");
    case EFBIG:
        return QStringLiteral("a fájl túl nagy");
    case ENAMETOOLONG:
        return QStringLiteral("a fájl neve túl hosszú");
    case ELOOP:
        return QStringLiteral("a hivatkozások körbeérnek");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("túl sok fájl van egyszerre megnyitva");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("egy másik program használja");
    case EAGAIN:
        return QStringLiteral("a fájl zárolva van, később újra kell próbálni");
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ETIMEDOUT:
        return QStringLiteral("a hálózati meghajtó nem érhető el");
    case EEXIST:
        return QStringLiteral("már létezik");
    case EINVAL:
        return QStringLiteral("a rendszer érvénytelennek tartja a műveletet");
    default:
        return QStringLiteral("ismeretlen rendszerhiba (%1. számú)").arg(errnoValue);
    }
}

QString fileCause(const QFileDevice& file, int savedErrno) {
    if (savedErrno != 0)
        return systemCause(savedErrno);
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return systemCause(EACCES);
    case QFileDevice::OpenError:
        // Qt refuses to open a folder itself, before the system is asked, so no errno says so.
        if (QFileInfo(file.fileName()).isDir())
            return systemCause(EISDIR);
        return QStringLiteral("nem nyitható meg");
    case QFileDevice::ReadError:
        return QStringLiteral("nem olvasható");
    case QFileDevice::WriteError:
        return QStringLiteral("nem írható");
    case QFileDevice::ResourceError:
        return QStringLiteral("elfogyott a lemezhely vagy a memória");
    case QFileDevice::RenameError:
        return QStringLiteral("nem nevezhető át");
    case QFileDevice::RemoveError:
        return QStringLiteral("nem törölhető");
    case QFileDevice::CopyError:
        return QStringLiteral("nem másolható");
    case QFileDevice::ResizeError:
        return QStringLiteral("a mérete nem változtatható");
    case QFileDevice::PositionError:
        return QStringLiteral("nem lehet a kért helyre lépni benne");
    case QFileDevice::TimeOutError:
        return QStringLiteral("a művelet túllépte az időkorlátot");
    case QFileDevice::AbortError:
        return QStringLiteral("a művelet megszakadt");
    case QFileDevice::FatalError:
    case QFileDevice::UnspecifiedError:
        return QStringLiteral("ismeretlen rendszerhiba");
    case QFileDevice::NoError:
        break;
    }
    return QStringLiteral("ismeretlen rendszerhiba");
}

} // namespace kviz
