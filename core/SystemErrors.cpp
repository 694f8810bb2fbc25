// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemErrors.h"

#include "SystemErrorCodes.h"

#include <QFileInfo>

#include <cerrno>
#include <optional>

namespace kviz {

namespace {

// The causes the programs tell apart, whichever system reported them.
enum class Cause {
    // causeOfErrno and causeOfWindowsCode both end in these values, and wordsFor gives each its
    // one wording, so a new cause needs a case there and in the mappings that can report it.
    Denied,
    Missing,
    NotFolder,
    IsFolder,
    DiskFull,
    ReadOnly,
    NoDevice,
    DeviceError,
    NoMemory,
    TooBig,
    NameTooLong,
    LinkLoop,
    TooManyOpen,
    // Kept apart from Locked, whose words ask for another try later: a sharing violation (32)
    // lands here, a lock violation (33) there.
    InUse,
    Locked,
    NetworkDown,
    Exists,
    Invalid,
};

// The switch has no default, so a compiler can warn when a new cause lacks its words; without them
// the empty string at the end would reach the message.
QString wordsFor(Cause cause) {
    switch (cause) {
    case Cause::Denied:
        return QStringLiteral("nincs jogosultság a hozzáféréshez");
    case Cause::Missing:
        return QStringLiteral("nem létezik");
    case Cause::NotFolder:
        return QStringLiteral("az útvonal egyik része nem mappa");
    case Cause::IsFolder:
        return QStringLiteral("ez egy mappa, nem fájl");
    case Cause::DiskFull:
        return QStringLiteral("betelt a lemez");
    case Cause::ReadOnly:
        return QStringLiteral("a lemez csak olvasható");
    case Cause::NoDevice:
        return QStringLiteral("nincs ilyen eszköz");
    case Cause::DeviceError:
        return QStringLiteral("a lemez vagy a hálózat olvasási/írási hibát jelzett");
    case Cause::NoMemory:
        return QStringLiteral("nincs elég memória");
    case Cause::TooBig:
        return QStringLiteral("a fájl túl nagy");
    case Cause::NameTooLong:
        return QStringLiteral("a fájl neve túl hosszú");
    case Cause::LinkLoop:
        return QStringLiteral("a hivatkozások körbeérnek");
    case Cause::TooManyOpen:
        return QStringLiteral("túl sok fájl van egyszerre megnyitva");
    case Cause::InUse:
        return QStringLiteral("egy másik program használja");
    case Cause::Locked:
        return QStringLiteral("a fájl zárolva van, később újra kell próbálni");
    case Cause::NetworkDown:
        return QStringLiteral("a hálózati meghajtó nem érhető el");
    case Cause::Exists:
        return QStringLiteral("már létezik");
    case Cause::Invalid:
        return QStringLiteral("a rendszer érvénytelennek tartja a műveletet");
    }
    return {};
}

// qint64 holds both an errno value and an unsigned 32-bit Windows code: 4294967295 would not fit
// in an int.
QString unknownCause(qint64 code) {
    return QStringLiteral("ismeretlen rendszerhiba (%1. számú)").arg(code);
}

// nullopt means that no cause fits, as for 0, and leaves the caller to name the number.
std::optional<Cause> causeOfErrno(int errnoValue) {
    switch (errnoValue) {
    case EACCES:
    case EPERM:
        return Cause::Denied;
    case ENOENT:
        return Cause::Missing;
    case ENOTDIR:
        return Cause::NotFolder;
    case EISDIR:
        return Cause::IsFolder;
    case ENOSPC:
        return Cause::DiskFull;
    case EROFS:
        return Cause::ReadOnly;
    case ENODEV:
    case ENXIO:
        return Cause::NoDevice;
    case EIO:
        return Cause::DeviceError;
    case ENOMEM:
        return Cause::NoMemory;
    case EFBIG:
        return Cause::TooBig;
    case ENAMETOOLONG:
        return Cause::NameTooLong;
    case ELOOP:
        return Cause::LinkLoop;
    case EMFILE:
    case ENFILE:
        return Cause::TooManyOpen;
    case EBUSY:
    case ETXTBSY:
        return Cause::InUse;
    case EAGAIN:
        return Cause::Locked;
    // A server that cannot be reached and one that answers too late read alike.
    case ENOTCONN:
    case EHOSTUNREACH:
    case ETIMEDOUT:
        return Cause::NetworkDown;
    case EEXIST:
        return Cause::Exists;
    case EINVAL:
        return Cause::Invalid;
    // These are constants defined in another source file, so their values are not known here and
    // cannot be case labels. Where a system lacks one it is 0, and the test against 0 keeps errno
    // 0 from matching it.
    default:
        // Values only some systems have (a full quota, a stale network handle).
        if (const int disk = systemErrno::diskQuota; disk != 0 && errnoValue == disk)
            return Cause::DiskFull;
        for (const int network : {systemErrno::staleHandle, systemErrno::hostDown})
            if (network != 0 && errnoValue == network)
                return Cause::NetworkDown;
        return std::nullopt;
    }
}

// The codes of the Windows API (winerror.h) that name a cause the programs tell apart. They are
// numbers fixed by the system, spelt out here so that the mapping is checked on every system.
std::optional<Cause> causeOfWindowsCode(quint32 code) {
    // The numbers overlap with errno but mean other things: 5 is a refusal here, while on Linux
    // errno 5 is EIO, a device error. A code must therefore go to the function of its own kind.
    switch (code) {
    case 5:    // ERROR_ACCESS_DENIED
    case 65:   // ERROR_NETWORK_ACCESS_DENIED
    case 1314: // ERROR_PRIVILEGE_NOT_HELD
        return Cause::Denied;
    // A missing folder or drive counts as missing too, just as ENOENT does not say which part of
    // the path is absent.
    case 2:  // ERROR_FILE_NOT_FOUND
    case 3:  // ERROR_PATH_NOT_FOUND
    case 15: // ERROR_INVALID_DRIVE
        return Cause::Missing;
    case 267: // ERROR_DIRECTORY
        return Cause::NotFolder;
    // A used-up quota reads as a full disk, as it does for systemErrno::diskQuota.
    case 39:   // ERROR_HANDLE_DISK_FULL
    case 112:  // ERROR_DISK_FULL
    case 1295: // ERROR_DISK_QUOTA_EXCEEDED
        return Cause::DiskFull;
    case 19: // ERROR_WRITE_PROTECT
        return Cause::ReadOnly;
    case 21: // ERROR_NOT_READY
    case 55: // ERROR_DEV_NOT_EXIST
        return Cause::NoDevice;
    case 23:   // ERROR_CRC
    case 29:   // ERROR_WRITE_FAULT
    case 30:   // ERROR_READ_FAULT
    case 31:   // ERROR_GEN_FAILURE
    case 1117: // ERROR_IO_DEVICE
        return Cause::DeviceError;
    case 8:  // ERROR_NOT_ENOUGH_MEMORY
    case 14: // ERROR_OUTOFMEMORY
        return Cause::NoMemory;
    case 223: // ERROR_FILE_TOO_LARGE
        return Cause::TooBig;
    case 206: // ERROR_FILENAME_EXCED_RANGE
        return Cause::NameTooLong;
    case 1921: // ERROR_CANT_RESOLVE_FILENAME
        return Cause::LinkLoop;
    case 4: // ERROR_TOO_MANY_OPEN_FILES
        return Cause::TooManyOpen;
    case 32:  // ERROR_SHARING_VIOLATION
    case 170: // ERROR_BUSY
        return Cause::InUse;
    case 33: // ERROR_LOCK_VIOLATION
        return Cause::Locked;
    // 121 is a timeout and joins the network causes, as ETIMEDOUT does above.
    case 51:   // ERROR_REM_NOT_LIST
    case 53:   // ERROR_BAD_NETPATH
    case 59:   // ERROR_UNEXP_NET_ERR
    case 64:   // ERROR_NETNAME_DELETED
    case 67:   // ERROR_BAD_NET_NAME
    case 121:  // ERROR_SEM_TIMEOUT
    case 1231: // ERROR_NETWORK_UNREACHABLE
    case 1232: // ERROR_HOST_UNREACHABLE
        return Cause::NetworkDown;
    case 80:  // ERROR_FILE_EXISTS
    case 183: // ERROR_ALREADY_EXISTS
        return Cause::Exists;
    case 87:  // ERROR_INVALID_PARAMETER
    case 123: // ERROR_INVALID_NAME
        return Cause::Invalid;
    default:
        return std::nullopt;
    }
}

} // namespace

// A value without a cause still gets words, with its number: 0 gives "ismeretlen rendszerhiba (0.
// számú)".
QString systemCause(int errnoValue) {
    const std::optional<Cause> cause = causeOfErrno(errnoValue);
    return cause ? wordsFor(*cause) : unknownCause(errnoValue);
}

// Takes the code instead of asking the system for it, so the mapping gives the same words wherever
// it runs.
QString windowsCause(quint32 code) {
    const std::optional<Cause> cause = causeOfWindowsCode(code);
    return cause ? wordsFor(*cause) : unknownCause(code);
}

// Goes from the most exact source to the coarsest: errno, the folder test, the Windows code, then
// Qt's error kind. The first that applies decides, so the order of the steps matters.
QString fileCause(const QFileDevice& file, int savedErrno) {
    // The value is passed in because a later call may overwrite errno itself, even one made only
    // to build the message.
    if (savedErrno != 0)
        return systemCause(savedErrno);
    // Qt opens a folder as no file, and Windows refuses it as "access denied": say what it is.
    if (file.error() == QFileDevice::OpenError && QFileInfo(file.fileName()).isDir())
        return wordsFor(Cause::IsFolder);
    // Where Qt calls the Windows API itself, errno stays untouched and the system keeps the code.
    if (const quint32 code = windowsErrorOfLastCall();
        code != 0 && file.error() != QFileDevice::NoError)
        return windowsCause(code);
    // Reached with no errno and no usable Windows code, so only the kind of operation that failed
    // is known, and the words name that instead of a cause.
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return wordsFor(Cause::Denied);
    case QFileDevice::OpenError:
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
    // Qt has recorded no error, though the caller asks about a failure: the general words below
    // serve here instead of an empty string.
    case QFileDevice::NoError:
        break;
    }
    return QStringLiteral("ismeretlen rendszerhiba");
}

} // namespace kviz
