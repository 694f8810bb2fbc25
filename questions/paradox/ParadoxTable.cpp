#include "ParadoxTable.h"

#include "SystemErrors.h"
#include "TableError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <new>

#include <sys/stat.h>

namespace kviz::paradox {

namespace {

constexpr int kMbBlock = 4096;
constexpr int kSubSlots = 64;
constexpr int kSubTableEnd = 12 + kSubSlots * 5;

std::uint16_t u16(const unsigned char* p) {
    return qFromLittleEndian<quint16>(p);
}
std::uint32_t u32(const unsigned char* p) {
    return qFromLittleEndian<quint32>(p);
}

bool allZero(const unsigned char* p, int n) {
    return std::all_of(p, p + n, [](unsigned char c) { return c == 0; });
}

// Paradox stores integers big-endian with the sign bit flipped; all zero bytes mean null.
std::optional<std::int64_t> storedInteger(const unsigned char* p, int n) {
    if (allZero(p, n))
        return std::nullopt;
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    const std::uint64_t sign = std::uint64_t(1) << (n * 8 - 1);
    v ^= sign;
    // Sign-extend the n-byte two's complement value.
    return static_cast<std::int64_t>(v ^ sign) - static_cast<std::int64_t>(sign);
}

// Doubles are stored big-endian; positive values with the sign bit set, negative ones inverted.
std::optional<double> storedDouble(const unsigned char* p) {
    if (allZero(p, 8))
        return std::nullopt;
    unsigned char b[8];
    if (p[0] & 0x80) {
        std::copy(p, p + 8, b);
        b[0] &= 0x7f;
    } else {
        for (int i = 0; i < 8; ++i)
            b[i] = static_cast<unsigned char>(~p[i]);
    }
    return qFromBigEndian<double>(b);
}

int fixedSize(FieldType type) {
    switch (type) {
    case FieldType::Short:
        return 2;
    case FieldType::Date:
    case FieldType::Long:
    case FieldType::Time:
    case FieldType::AutoIncrement:
        return 4;
    case FieldType::Currency:
    case FieldType::Number:
    case FieldType::Timestamp:
        return 8;
    case FieldType::Logical:
        return 1;
    case FieldType::Bcd:
        return 17;
    default:
        return 0;
    }
}

bool knownType(unsigned char t) {
    switch (t) {
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x06:
    case 0x09:
    case 0x0C:
    case 0x0D:
    case 0x0E:
    case 0x0F:
    case 0x10:
    case 0x14:
    case 0x15:
    case 0x16:
    case 0x17:
    case 0x18:
        return true;
    default:
        return false;
    }
}

QString fileName(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

QString fieldTypeCode(FieldType type) {
    switch (type) {
    case FieldType::Alpha:
        return QStringLiteral("A");
    case FieldType::Date:
        return QStringLiteral("D");
    case FieldType::Short:
        return QStringLiteral("S");
    case FieldType::Long:
        return QStringLiteral("I");
    case FieldType::Currency:
        return QStringLiteral("$");
    case FieldType::Number:
        return QStringLiteral("N");
    case FieldType::Logical:
        return QStringLiteral("L");
    case FieldType::Memo:
        return QStringLiteral("M");
    case FieldType::Blob:
        return QStringLiteral("B");
    case FieldType::FormattedMemo:
        return QStringLiteral("F");
    case FieldType::Ole:
        return QStringLiteral("O");
    case FieldType::Graphic:
        return QStringLiteral("G");
    case FieldType::Time:
        return QStringLiteral("T");
    case FieldType::Timestamp:
        return QStringLiteral("@");
    case FieldType::AutoIncrement:
        return QStringLiteral("+");
    case FieldType::Bcd:
        return QStringLiteral("#");
    case FieldType::Bytes:
        return QStringLiteral("Y");
    }
    return QStringLiteral("?");
}

QString fieldTypeName(FieldType type) {
    QString words;
    switch (type) {
    case FieldType::Alpha:
        words = QStringLiteral("szöveg");
        break;
    case FieldType::Date:
        words = QStringLiteral("dátum");
        break;
    case FieldType::Short:
        words = QStringLiteral("rövid egész szám");
        break;
    case FieldType::Long:
        words = QStringLiteral("egész szám");
        break;
    case FieldType::Currency:
        words = QStringLiteral("pénzösszeg");
        break;
    case FieldType::Number:
        words = QStringLiteral("szám");
        break;
    case FieldType::Logical:
        words = QStringLiteral("logikai érték");
        break;
    case FieldType::Memo:
        words = QStringLiteral("memó");
        break;
    case FieldType::Blob:
        words = QStringLiteral("bináris adat");
        break;
    case FieldType::FormattedMemo:
        words = QStringLiteral("formázott memó");
        break;
    case FieldType::Ole:
        words = QStringLiteral("OLE-objektum");
        break;
    case FieldType::Graphic:
        words = QStringLiteral("kép");
        break;
    case FieldType::Time:
        words = QStringLiteral("időpont");
        break;
    case FieldType::Timestamp:
        words = QStringLiteral("időbélyeg");
        break;
    case FieldType::AutoIncrement:
        words = QStringLiteral("automatikus sorszám");
        break;
    case FieldType::Bcd:
        words = QStringLiteral("BCD-szám");
        break;
    case FieldType::Bytes:
        words = QStringLiteral("bájtsor");
        break;
    }
    return QStringLiteral("%1 (%2)").arg(words, fieldTypeCode(type));
}

bool isBlobType(FieldType type) {
    return type == FieldType::Memo || type == FieldType::Blob || type == FieldType::FormattedMemo ||
           type == FieldType::Ole || type == FieldType::Graphic;
}

QString Header::versionText() const {
    switch (versionByte) {
    case 3:
        return QStringLiteral("3.0");
    case 4:
        return QStringLiteral("3.5");
    case 10:
    case 11:
        return QStringLiteral("5.0");
    case 12:
        return QStringLiteral("7.0");
    default:
        return QStringLiteral("4.0");
    }
}

Table::~Table() = default;

void Table::damaged(const QString& what, const std::string& detail) const {
    throw TableError(QStringLiteral("A(z) „%1” tábla sérült vagy nem Paradox-tábla: %2.")
                         .arg(fileName(path_), what),
                     "damaged table: " + detail);
}

void Table::notItsBlobFile(const QString& what, const std::string& detail) const {
    throw TableError(QStringLiteral("A(z) „%1” memó- és képfájl nem a(z) „%2” táblához tartozik, "
                                    "vagy sérült: %3.")
                         .arg(fileName(mbPath_), fileName(path_), what),
                     "blob file does not match its table: " + detail);
}

QString Table::whereIs(std::int32_t row, int field) const {
    return QStringLiteral("a(z) %1. rekord „%2” mezőjének értéke")
        .arg(row + 1)
        .arg(fields_[static_cast<std::size_t>(field)].name);
}

QByteArray Table::readAt(QIODevice& device, qint64 offset, qint64 size, const QString& file) const {
    errno = 0;
    QByteArray out;
    if (device.seek(offset))
        out = device.read(size);
    if (out.size() == size)
        return out;
    const int cause = errno;
    const auto* f = qobject_cast<const QFileDevice*>(&device);
    const bool failed = cause != 0 || (f && f->error() != QFileDevice::NoError);
    throw TableError(QStringLiteral("A(z) „%1” fájl nem olvasható: %2.")
                         .arg(fileName(file), f && failed
                                                  ? fileCause(*f, cause)
                                                  : QStringLiteral("rövidebb lett olvasás közben")),
                     "short read");
}

namespace {

// What tells that a file was changed: its size and its times, from the open handle.
struct FileStamp {
    qint64 size = -1;
    qint64 modified = 0;
    qint64 changed = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QFile& file) {
    struct stat st {};
    if (!file.isOpen() || ::fstat(file.handle(), &st) != 0)
        return {};
    return {st.st_size, st.st_mtim.tv_sec * 1'000'000'000 + st.st_mtim.tv_nsec,
            st.st_ctim.tv_sec * 1'000'000'000 + st.st_ctim.tv_nsec};
}

// Reads of a table whose files are being copied over at that moment are tried again this many
// times before the program gives up and says so.
constexpr int kOpenAttempts = 3;

} // namespace

std::unique_ptr<Table> Table::open(const QString& dbPath, const QString& mbPath,
                                   int fallbackCodePage) {
    for (int attempt = 1;; ++attempt) {
        std::unique_ptr<Table> t(new Table);
        t->path_ = dbPath;
        t->mbPath_ = mbPath;
        QFile db(dbPath);
        errno = 0;
        if (!db.open(QIODevice::ReadOnly))
            throw TableError(QStringLiteral("A(z) „%1” táblafájl nem nyitható meg olvasásra: %2.")
                                 .arg(fileName(dbPath), fileCause(db, errno)),
                             "open .DB");
        // The .MB is opened together with the .DB: both are then the files as they stood at this
        // moment, even if others are copied or renamed over them while they are read.
        QFile mb(mbPath);
        if (!mbPath.isEmpty()) {
            errno = 0;
            if (!mb.open(QIODevice::ReadOnly) && errno != ENOENT)
                throw TableError(QStringLiteral("A(z) „%1” tábla memó- és képfájlja („%2”) nem "
                                                "nyitható meg olvasásra: %3.")
                                     .arg(fileName(dbPath), fileName(mbPath), fileCause(mb, errno)),
                                 "open .MB");
        }
        const FileStamp dbBefore = stampOf(db), mbBefore = stampOf(mb);
        const auto unchanged = [&] { return stampOf(db) == dbBefore && stampOf(mb) == mbBefore; };
        try {
            t->readHeader(db, db.size(), fallbackCodePage);
            t->readRecords(db, db.size());
            t->readBlobValues(mb.isOpen() ? &mb : nullptr, mb.isOpen() ? mb.size() : 0);
        } catch (const TableError&) {
            if (unchanged())
                throw;
        } catch (const std::bad_alloc&) {
            // Only what the header promises and the file holds is read, so this is a machine
            // short of memory, not a damaged table; still, the pupil is told which table failed.
            throw TableError(QStringLiteral("A(z) „%1” kérdéstábla beolvasásához nincs elég "
                                            "memória. Zárjon be más programokat, majd indítsa "
                                            "újra a programot.")
                                 .arg(fileName(dbPath)),
                             "out of memory while reading the table");
        }
        if (unchanged())
            return t;
        if (attempt == kOpenAttempts)
            throw TableError(
                QStringLiteral("A(z) „%1” kérdéstábla megváltozott, miközben a program "
                               "beolvasta (valaki éppen másolja vagy írja). Várjon, "
                               "amíg a másolás befejeződik, majd indítsa újra a "
                               "programot.")
                    .arg(fileName(dbPath)),
                "table files changed while being read");
    }
}

std::unique_ptr<Table> Table::fromBytes(const QByteArray& db, const QByteArray& mb,
                                        const QString& name, int fallbackCodePage) {
    std::unique_ptr<Table> t(new Table);
    t->path_ = name;
    QBuffer dbBuffer;
    dbBuffer.setData(db);
    dbBuffer.open(QIODevice::ReadOnly);
    t->readHeader(dbBuffer, db.size(), fallbackCodePage);
    t->readRecords(dbBuffer, db.size());
    QBuffer mbBuffer;
    if (!mb.isEmpty()) {
        t->mbPath_ = name + QStringLiteral(" (.MB)");
        mbBuffer.setData(mb);
        mbBuffer.open(QIODevice::ReadOnly);
    }
    t->readBlobValues(mb.isEmpty() ? nullptr : &mbBuffer, mb.size());
    return t;
}

void Table::readHeader(QIODevice& db, qint64 dbSize, int fallbackCodePage) {
    Header& h = header_;
    if (dbSize < 0x58)
        damaged(QStringLiteral("a fájl rövidebb egy fejlécnél"), "file shorter than 0x58");
    data_ = readAt(db, 0, 0x58, path_);
    const auto* d = reinterpret_cast<const unsigned char*>(data_.constData());

    h.recordSize = u16(d + 0x00);
    h.headerSize = u16(d + 0x02);
    h.fileType = d[0x04];
    const int maxTableSize = d[0x05];
    h.declaredRecords = static_cast<std::int32_t>(u32(d + 0x06));
    h.fileBlocks = u16(d + 0x0C);
    h.firstBlock = u16(d + 0x0E);
    h.lastBlock = u16(d + 0x10);
    const int numFields = u16(d + 0x21);
    h.primaryKeyFields = u16(d + 0x23);
    const std::uint32_t encryption1 = u32(d + 0x25);
    h.versionByte = d[0x39];

    if (h.versionByte < 3 || h.versionByte > 12)
        damaged(QStringLiteral("ismeretlen fájlverzió (%1)").arg(h.versionByte), "version byte");
    if (h.fileType != 0 && h.fileType != 2)
        damaged(QStringLiteral("a fájl nem adattábla (típusa %1)").arg(h.fileType), "file type");
    if (maxTableSize < 1 || maxTableSize > 32)
        damaged(QStringLiteral("lehetetlen blokkméret (%1 KiB)").arg(maxTableSize), "block size");
    h.blockSize = maxTableSize * 1024;
    if (h.declaredRecords < 0)
        damaged(QStringLiteral("lehetetlen rekordszám"), "record count");
    if (numFields < 1)
        damaged(QStringLiteral("a táblának nincs mezője"), "no fields");
    if (h.recordSize < 1 || h.recordSize > h.blockSize - 6)
        damaged(QStringLiteral("lehetetlen rekordméret (%1 bájt)").arg(h.recordSize),
                "record size");

    const bool extended = h.versionByte >= 5;
    const int fieldInfo = extended ? 0x78 : 0x58;
    // Everything the header describes must lie inside the header and inside the file.
    if (h.headerSize > dbSize || h.headerSize < fieldInfo)
        damaged(QStringLiteral("a fejléc csonka"), "header size beyond file");
    data_ = readAt(db, 0, h.headerSize, path_);
    d = reinterpret_cast<const unsigned char*>(data_.constData());

    std::uint32_t encryption2 = 0;
    if (extended) {
        encryption2 = u32(d + 0x5C);
        h.headerCodePage = u16(d + 0x6A);
    }
    const bool encrypted =
        encryption1 != 0 && (encryption1 != 0xFF00FF00u || (extended && encryption2 != 0));
    if (encrypted)
        throw TableError(QStringLiteral("A(z) „%1” tábla jelszóval védett (titkosított), a "
                                        "program nem tudja olvasni. Mentse el jelszó nélkül.")
                             .arg(fileName(path_)),
                         "encrypted table");

    h.codePage =
        h.headerCodePage > 0 ? h.headerCodePage : (fallbackCodePage > 0 ? fallbackCodePage : 437);
    try {
        codePage_ = CodePage::forNumber(h.codePage);
    } catch (const Error& e) {
        if (h.headerCodePage > 0)
            throw TableError(QStringLiteral("A(z) „%1” tábla fejléce szerint a szövegei a(z) "
                                            "%2-es kódlapon vannak, ezt a kódlapot a rendszer nem "
                                            "ismeri.")
                                 .arg(fileName(path_))
                                 .arg(h.codePage),
                             e.detail());
        throw TableError(QStringLiteral("A(z) „%1” tábla fejléce nem nevez meg kódlapot, és a "
                                        "helyette beállított %2-es kódlapot a rendszer nem "
                                        "ismeri.")
                             .arg(fileName(path_))
                             .arg(h.codePage),
                         e.detail());
    }

    fields_.resize(static_cast<std::size_t>(numFields));
    qsizetype p = fieldInfo;
    readFieldDescriptors(p);
    readNames(p);
}

void Table::readFieldDescriptors(qsizetype& p) {
    const Header& h = header_;
    const auto* d = reinterpret_cast<const unsigned char*>(data_.constData());
    const int numFields = static_cast<int>(fields_.size());
    if (p + qsizetype(numFields) * 2 > h.headerSize)
        damaged(QStringLiteral("a mezők leírása csonka"), "field info beyond header");
    int offset = 0;
    for (int i = 0; i < numFields; ++i, p += 2) {
        Field& f = fields_[static_cast<std::size_t>(i)];
        const unsigned char type = d[p];
        const int fsize = d[p + 1];
        if (!knownType(type))
            damaged(QStringLiteral("a(z) %1. mező típusa ismeretlen (0x%2)")
                        .arg(i + 1)
                        .arg(type, 2, 16, QLatin1Char('0')),
                    "unknown field type");
        f.type = static_cast<FieldType>(type);
        f.size = fsize;
        if (f.type == FieldType::Bcd) {
            f.decimals = fsize;
            f.size = 17;
            if (fsize > 32)
                damaged(QStringLiteral("a(z) %1. mező hossza hibás").arg(i + 1), "bcd decimals");
        } else if (const int fixed = fixedSize(f.type); fixed != 0 && fixed != fsize) {
            damaged(QStringLiteral("a(z) %1. mező hossza hibás").arg(i + 1), "field size");
        } else if (isBlobType(f.type) ? fsize < 10 : fsize < 1) {
            damaged(QStringLiteral("a(z) %1. mező hossza hibás").arg(i + 1), "field size");
        }
        f.offset = offset;
        offset += f.size;
    }
    if (offset != h.recordSize)
        damaged(QStringLiteral("a mezők hossza (%1) nem egyezik a rekordmérettel (%2)")
                    .arg(offset)
                    .arg(h.recordSize),
                "record size mismatch");
}

void Table::readNames(qsizetype p) {
    Header& h = header_;
    const auto* d = reinterpret_cast<const unsigned char*>(data_.constData());
    const int numFields = static_cast<int>(fields_.size());
    // Table name pointer, one name pointer per field, the table name, then the field names.
    p += 4 + qsizetype(numFields) * 4;
    const int tableNameLength = h.versionByte >= 12 ? 261 : 79;
    if (p + tableNameLength > h.headerSize)
        damaged(QStringLiteral("a fejléc csonka"), "table name beyond header");
    {
        const char* name = reinterpret_cast<const char*>(d + p);
        const int len = static_cast<int>(std::find(name, name + tableNameLength, '\0') - name);
        h.tableName = codePage_->decode(name, len);
    }
    p += tableNameLength;
    for (int i = 0; i < numFields; ++i) {
        const char* name = reinterpret_cast<const char*>(d + p);
        const char* end = reinterpret_cast<const char*>(d + h.headerSize);
        const char* zero = std::find(name, end, '\0');
        if (zero == end)
            damaged(QStringLiteral("a mezőnevek csonkák"), "field names beyond header");
        fields_[static_cast<std::size_t>(i)].name =
            codePage_->decode(name, static_cast<int>(zero - name));
        p += (zero - name) + 1;
    }
}

void Table::readRecords(QIODevice& db, qint64 dbSize) {
    const Header& h = header_;
    // The header's promises are held against the file before anything more is read: records
    // that cannot fit in the file are damage, not a reason to read gigabytes.
    const qint64 dataBytes = dbSize - h.headerSize;
    if (qint64(h.declaredRecords) * h.recordSize > dataBytes)
        damaged(QStringLiteral("a fejléce szerint %1 rekordja van, de ennyi nem fér el a fájl %2 "
                               "bájtjában")
                    .arg(h.declaredRecords)
                    .arg(dbSize),
                "declared records do not fit in the file");
    // The records, block by block along the chain. Slots after a block's last record may still
    // hold old data and are never records; only the records are kept.
    const qint64 blocksInFile = (dataBytes + h.blockSize - 1) / h.blockSize;
    if (h.firstBlock != 0 || h.declaredRecords != 0) {
        records_.reserve(static_cast<std::size_t>(h.declaredRecords));
        data_.reserve(h.headerSize + qsizetype(h.declaredRecords) * h.recordSize);
        std::vector<bool> visited(static_cast<std::size_t>(blocksInFile) + 1);
        int block = h.firstBlock;
        const int perBlock = (h.blockSize - 6) / h.recordSize;
        while (block != 0) {
            if (block > blocksInFile)
                damaged(QStringLiteral("a(z) %1. adatblokk a fájl végén túl van").arg(block),
                        "block beyond end of file");
            if (visited[static_cast<std::size_t>(block)])
                damaged(QStringLiteral("a blokklánc körbe fut"), "block chain loops");
            visited[static_cast<std::size_t>(block)] = true;
            const qint64 start = h.headerSize + qint64(block - 1) * h.blockSize;
            if (start + 6 > dbSize)
                damaged(QStringLiteral("a(z) %1. adatblokk csonka").arg(block), "block header cut");
            const QByteArray head = readAt(db, start, 6, path_);
            const auto* hp = reinterpret_cast<const unsigned char*>(head.constData());
            const int next = u16(hp);
            const auto addDataSize = static_cast<std::int16_t>(u16(hp + 4));
            int count = 0;
            if (addDataSize >= 0) {
                if (addDataSize % h.recordSize != 0)
                    damaged(QStringLiteral("a(z) %1. adatblokk fejléce hibás").arg(block),
                            "addDataSize not a multiple of the record size");
                count = addDataSize / h.recordSize + 1;
            }
            if (count > perBlock)
                damaged(QStringLiteral("a(z) %1. adatblokk túl sok rekordot jelez").arg(block),
                        "block record count");
            if (start + 6 + qint64(count) * h.recordSize > dbSize)
                damaged(QStringLiteral("a(z) %1. adatblokk csonka").arg(block), "block data cut");
            if (records_.size() + static_cast<std::size_t>(count) >
                static_cast<std::size_t>(h.declaredRecords))
                damaged(QStringLiteral("több rekordja van, mint a fejlécben megadott %1")
                            .arg(h.declaredRecords),
                        "more records than declared");
            const qsizetype at = data_.size();
            data_.append(readAt(db, start + 6, qint64(count) * h.recordSize, path_));
            for (int r = 0; r < count; ++r)
                records_.push_back(at + qsizetype(r) * h.recordSize);
            block = next;
        }
    }
    if (records_.size() != static_cast<std::size_t>(h.declaredRecords))
        damaged(QStringLiteral("%1 rekordja olvasható a fejlécben megadott %2 helyett")
                    .arg(records_.size())
                    .arg(h.declaredRecords),
                "fewer records than declared");
}

void Table::readBlobValues(QIODevice* mb, qint64 mbSize) {
    hasMb_ = mb != nullptr;
    std::vector<int> blobFields;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (isBlobType(fields_[i].type))
            blobFields.push_back(static_cast<int>(i));
    // However the pointers overlap, no more is read than the file holds.
    qint64 budget = mbSize;
    bool headerChecked = false;
    for (std::int32_t row = 0; row < recordCount(); ++row) {
        for (const int field : blobFields) {
            const BlobRef ref = blobRef(row, field);
            if (ref.place != BlobPlace::SingleBlock && ref.place != BlobPlace::SubAllocated)
                continue;
            if (ref.mbOffset == 0 || ref.mbOffset % kMbBlock != 0)
                damaged(QStringLiteral("%1 hibás helyre mutat").arg(whereIs(row, field)),
                        "blob offset");
            if (!mb)
                continue; // reported when the value is read
            if (!headerChecked) {
                if (readAt(*mb, 0, 1, mbPath_)[0] != 0)
                    notItsBlobFile(QStringLiteral("nem kezdődik memófájl-fejléccel"),
                                   "first block is not a header block");
                headerChecked = true;
            }
            if (!mbBlocks_.count(ref.mbOffset)) {
                if (qint64(ref.mbOffset) + 3 > mbSize)
                    notItsBlobFile(
                        QStringLiteral("%1 a fájl végén túl van").arg(whereIs(row, field)),
                        "value beyond end of .MB");
                readBlobBlock(*mb, mbSize, ref, budget);
            }
            checkBlobValue(row, field, ref);
        }
    }
}

void Table::readBlobBlock(QIODevice& mb, qint64 mbSize, const BlobRef& ref, qint64& budget) {
    const qint64 at = ref.mbOffset;
    QByteArray block = readAt(mb, at, 3, mbPath_);
    const int type = static_cast<unsigned char>(block[0]);
    qint64 more = 0;
    if (type == 2 && at + 9 <= mbSize) {
        // A value of its own: its 9-byte head, then exactly its bytes (the last block of the
        // file may end with them).
        block = readAt(mb, at, 9, mbPath_);
        const auto* hp = reinterpret_cast<const unsigned char*>(block.constData());
        const qint64 size = u32(hp + 3);
        if (9 + size <= qint64(u16(hp + 1)) * kMbBlock && at + 9 + size <= mbSize)
            more = size;
    } else if (type == 3) {
        more = std::min<qint64>(kMbBlock, mbSize - at) - 3;
    }
    if (block.size() + more > budget)
        notItsBlobFile(QStringLiteral("az értékei többször annyi helyet foglalnának, mint amekkora "
                                      "a fájl"),
                       "overlapping values");
    budget -= block.size() + more;
    if (more > 0)
        block.append(readAt(mb, at + block.size(), more, mbPath_));
    mbBlocks_.emplace(ref.mbOffset, std::move(block));
}

void Table::checkBlobValue(std::int32_t row, int field, const BlobRef& ref) const {
    const QByteArray& block = mbBlocks_.at(ref.mbOffset);
    const auto* b = reinterpret_cast<const unsigned char*>(block.constData());
    const int type = b[0];
    const QString where = whereIs(row, field);
    if (ref.place == BlobPlace::SingleBlock) {
        if (type != 2 || block.size() < 9)
            notItsBlobFile(QStringLiteral("%1 helyén nem egy önálló érték áll").arg(where),
                           "not a type 2 block");
        if (u32(b + 3) != ref.size || block.size() != 9 + qsizetype(ref.size))
            notItsBlobFile(QStringLiteral("%1 más hosszú, mint a táblában").arg(where),
                           "single block size");
        if (u16(b + 7) != ref.modification)
            notItsBlobFile(QStringLiteral("%1 más változatból való").arg(where),
                           "single block modification number");
        return;
    }
    const qsizetype entry = 12 + qsizetype(ref.index) * 5;
    if (type != 3 || ref.index >= kSubSlots || block.size() < kSubTableEnd)
        notItsBlobFile(QStringLiteral("%1 helyén nincs megosztott értékblokk").arg(where),
                       "not a type 3 block or bad slot");
    const unsigned char* ep = b + entry;
    const qsizetype start = ep[0] * 16;
    const qsizetype length = (qsizetype(ep[1]) - 1) * 16 + ep[4];
    if (ep[1] == 0 || ep[4] > 16 || length != qsizetype(ref.size) || start < kSubTableEnd ||
        start + length > block.size())
        notItsBlobFile(QStringLiteral("%1 helye vagy hossza nem egyezik a táblával").arg(where),
                       "sub-allocated slot");
    if (u16(ep + 2) != ref.modification)
        notItsBlobFile(QStringLiteral("%1 más változatból való").arg(where),
                       "sub-allocated modification number");
}

int Table::fieldIndex(const QString& name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const unsigned char* Table::cell(std::int32_t row, int field) const {
    if (row < 0 || row >= recordCount() || field < 0 || field >= static_cast<int>(fields_.size()))
        throw TableError(QStringLiteral("A(z) „%1” táblának nincs %2. rekordja vagy %3. mezője.")
                             .arg(fileName(path_))
                             .arg(row + 1)
                             .arg(field + 1),
                         "row or field out of range");
    return reinterpret_cast<const unsigned char*>(data_.constData()) +
           records_[static_cast<std::size_t>(row)] +
           fields_[static_cast<std::size_t>(field)].offset;
}

QByteArray Table::raw(std::int32_t row, int field) const {
    const unsigned char* c = cell(row, field);
    return QByteArray(reinterpret_cast<const char*>(c),
                      fields_[static_cast<std::size_t>(field)].size);
}

bool Table::isNull(std::int32_t row, int field) const {
    const unsigned char* c = cell(row, field); // checks row and field first
    const Field& f = fields_[static_cast<std::size_t>(field)];
    if (isBlobType(f.type))
        return blobRef(row, field).place == BlobPlace::Empty;
    if (f.type == FieldType::Bcd)
        return !bcd(row, field).has_value();
    if (f.type == FieldType::Alpha)
        return c[0] == 0;
    return allZero(c, f.size);
}

std::optional<std::int64_t> Table::integer(std::int32_t row, int field) const {
    const unsigned char* c = cell(row, field);
    const Field& f = fields_[static_cast<std::size_t>(field)];
    switch (f.type) {
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoIncrement:
    case FieldType::Date:
    case FieldType::Time:
        return storedInteger(c, f.size);
    case FieldType::Logical:
        if (c[0] == 0)
            return std::nullopt;
        return (c[0] & 0x80) ? (c[0] & 0x7f) : c[0];
    default:
        return std::nullopt;
    }
}

std::optional<double> Table::number(std::int32_t row, int field) const {
    const unsigned char* c = cell(row, field);
    const Field& f = fields_[static_cast<std::size_t>(field)];
    switch (f.type) {
    case FieldType::Number:
    case FieldType::Currency:
    case FieldType::Timestamp: {
        const std::optional<double> v = storedDouble(c);
        // Paradox never stores infinities or NaNs: such bytes are damage, not a number.
        if (v && !std::isfinite(*v))
            damaged(QStringLiteral("a(z) %1. rekord „%2” mezője nem szám").arg(row + 1).arg(f.name),
                    "number field holds inf or nan");
        return v;
    }
    default:
        if (auto i = integer(row, field))
            return static_cast<double>(*i);
        return std::nullopt;
    }
}

QString Table::alpha(std::int32_t row, int field) const {
    const unsigned char* c = cell(row, field);
    const Field& f = fields_[static_cast<std::size_t>(field)];
    if (f.type != FieldType::Alpha)
        return {};
    const auto* s = reinterpret_cast<const char*>(c);
    const int len = static_cast<int>(std::find(s, s + f.size, '\0') - s);
    return codePage_->decode(s, len);
}

std::optional<QString> Table::bcd(std::int32_t row, int field) const {
    const unsigned char* c = cell(row, field);
    const Field& f = fields_[static_cast<std::size_t>(field)];
    if (f.type != FieldType::Bcd)
        return std::nullopt;
    const bool positive = (c[0] & 0x80) != 0;
    // Negative values hold every digit inverted; a cleared sign with zero digits is null.
    if (!positive && allZero(c + 1, 16))
        return std::nullopt;
    const unsigned char flip = positive ? 0x0 : 0xF;
    const int decimals = std::min(f.decimals, 32);
    QString digits;
    for (int i = 0; i < 32; ++i) {
        unsigned char nibble = (i % 2 == 0) ? (c[1 + i / 2] >> 4) : (c[1 + i / 2] & 0x0f);
        nibble ^= flip;
        if (nibble > 9)
            return QStringLiteral("?"); // not a decimal digit: show that, never a made-up number
        digits += QChar(u'0' + nibble);
    }
    QString whole = digits.left(32 - decimals);
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString out = whole;
    if (decimals > 0)
        out += u'.' + digits.right(decimals);
    const bool zero =
        std::all_of(digits.begin(), digits.end(), [](QChar ch) { return ch == u'0'; });
    return (!positive && !zero) ? u'-' + out : out;
}

BlobRef Table::blobRef(std::int32_t row, int field) const {
    const unsigned char* c = cell(row, field);
    const Field& f = fields_[static_cast<std::size_t>(field)];
    BlobRef ref;
    if (!isBlobType(f.type))
        return ref;
    const int leader = f.size - 10;
    const std::uint32_t offsetIndex = u32(c + leader);
    ref.size = u32(c + leader + 4);
    ref.modification = u16(c + leader + 8);
    if (ref.size == 0)
        return ref;
    if (ref.size <= static_cast<std::uint32_t>(leader)) {
        ref.place = BlobPlace::Inline;
        return ref;
    }
    ref.mbOffset = offsetIndex & 0xFFFFFF00u;
    ref.index = static_cast<int>(offsetIndex & 0xFF);
    ref.place = ref.index == 0xFF ? BlobPlace::SingleBlock : BlobPlace::SubAllocated;
    return ref;
}

QByteArray Table::blob(std::int32_t row, int field) const {
    const BlobRef ref = blobRef(row, field);
    switch (ref.place) {
    case BlobPlace::Empty:
        return {};
    case BlobPlace::Inline:
        return QByteArray(reinterpret_cast<const char*>(cell(row, field)),
                          static_cast<qsizetype>(ref.size));
    case BlobPlace::SingleBlock:
    case BlobPlace::SubAllocated:
        break;
    }
    if (!hasMb_)
        throw TableError(QStringLiteral("A(z) „%1” tábla memó- és képfájlja („%2”) hiányzik.")
                             .arg(fileName(path_),
                                  mbPath_.isEmpty() ? QStringLiteral(".MB") : fileName(mbPath_)),
                         "no .MB file");
    // Every value was read and checked against its block when the table opened.
    const auto found = mbBlocks_.find(ref.mbOffset);
    if (found == mbBlocks_.end())
        damaged(QStringLiteral("%1 nem olvasható").arg(whereIs(row, field)), "value not kept");
    const QByteArray& block = found->second;
    if (ref.place == BlobPlace::SingleBlock)
        return block.mid(9, ref.size);
    const auto* ep = reinterpret_cast<const unsigned char*>(block.constData()) + 12 + ref.index * 5;
    return block.mid(ep[0] * 16, ref.size);
}

QString Table::memoText(std::int32_t row, int field) const {
    return decode(blob(row, field));
}

} // namespace kviz::paradox
