/*
 * Keeps the text as UTF-16 code units in a malloc'd buffer whose size in bytes is m_capacity.
 * Every write first goes through ensureFor, which calls SetCapacity to round the needed byte count
 * up to the step from BufferBump and realloc the text buffer. Insert builds the new text in the
 * second, scratch buffer and then swaps the two. SetCapacity drops the scratch buffer, so Insert
 * makes it again at the new size. Byte counts above the largest qint32 are refused through
 * checkedBytes with the overflow error.
 */
#include "cstringbuilder.h"

#include "platform/runtime_error.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace {

// 8192 bytes, which is 4096 characters. The constructor allocates half as many code units, so the
// capacity and the buffer size agree from the start.
constexpr qint32 InitialCapacity = 8192;
// The largest byte count that a qint32 capacity or length can hold.
constexpr qint64 MaxBytes = std::numeric_limits<qint32>::max();

[[noreturn]] void raise(const char *member, const char *description) {
    throw platform::RuntimeError(CStringBuilder::ErrorNumber,
                                 QStringLiteral("CStringBuilder.") + QLatin1String(member),
                                 QLatin1String(description));
}

[[noreturn]] void raiseOverflow() {
    throw platform::RuntimeError(CStringBuilder::OverflowErrorNumber, QStringLiteral("CStringBuilder"),
                                 QStringLiteral("Overflow"));
}

// Returns the count unchanged, so a caller can check and use it in one expression. For example,
// SetBufferBump(2147483647) needs 2147483648 bytes and raises the overflow error.
qint64 checkedBytes(qint64 bytes) {
    if (bytes > MaxBytes)
        raiseOverflow();
    return bytes;
}

} // namespace

CStringBuilder::CStringBuilder() : m_capacity(InitialCapacity) {
    reserve(m_text, InitialCapacity / 2, false);
}

CStringBuilder::~CStringBuilder() {
    std::free(m_text.data);
    std::free(m_scratch.data);
}

// The copy gets a text buffer as large as the source's, but only the source's defined bytes are
// copied. Its scratch buffer stays empty until its first Insert.
CStringBuilder::CStringBuilder(const CStringBuilder &other)
    : m_length(other.m_length), m_capacity(other.m_capacity), m_fixedStep(other.m_fixedStep),
      m_percent(other.m_percent), m_sizingMethod(other.m_sizingMethod) {
    reserve(m_text, other.m_text.allocated, false);
    m_text.defined = other.m_text.defined;
    if (m_text.defined > 0)
        std::memcpy(m_text.data, other.m_text.data, size_t(m_text.defined));
}

CStringBuilder &CStringBuilder::operator=(const CStringBuilder &other) {
    if (this != &other) {
        CStringBuilder copy(other);
        swap(copy);
    }
    return *this;
}

// Swapping with freshly initialised members leaves other with null buffers, which std::free
// accepts in its destructor.
CStringBuilder::CStringBuilder(CStringBuilder &&other) noexcept {
    swap(other);
}

// other receives this builder's old buffers and frees them when it is destroyed.
CStringBuilder &CStringBuilder::operator=(CStringBuilder &&other) noexcept {
    swap(other);
    return *this;
}

void CStringBuilder::swap(CStringBuilder &other) noexcept {
    std::swap(m_text, other.m_text);
    std::swap(m_scratch, other.m_scratch);
    std::swap(m_length, other.m_length);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_fixedStep, other.m_fixedStep);
    std::swap(m_percent, other.m_percent);
    std::swap(m_sizingMethod, other.m_sizingMethod);
}

// Units are two-byte code units. With keep, realloc preserves the old bytes; without it, the old
// content is freed and defined drops to zero. A failed allocation throws before b changes.
void CStringBuilder::reserve(Buffer &b, qint64 units, bool keep) {
    units = std::max<qint64>(units, 1);
    void *p = keep ? std::realloc(b.data, size_t(units) * 2) : std::malloc(size_t(units) * 2);
    if (!p)
        throw std::bad_alloc();
    if (!keep) {
        std::free(b.data);
        b.defined = 0;
    }
    b.data = static_cast<char16_t *>(p);
    b.allocated = units;
    b.defined = std::min(b.defined, units * 2);
}

// Example: in percentage mode, a capacity of 8192 bytes at 25 percent gives a step of 2048.
qint32 CStringBuilder::BufferBump() const {
    if (m_sizingMethod == 0)
        return m_fixedStep;
    // 64-bit so that a large buffer does not overflow the product.
    return qint32(qint64(m_capacity) * m_percent / 100);
}

void CStringBuilder::SetBufferBump(qint32 NewVal) {
    if (m_sizingMethod != 0 || NewVal <= 0)
        return;
    m_fixedStep = (NewVal % 2 != 0) ? qint32(checkedBytes(qint64(NewVal) + 1)) : NewVal;
}

// Example: a step of 2048 and a NewVal of 10000 give (10000 + 2047) / 2048 * 2048 = 10240 bytes.
// With a zero step, 10001 becomes 10002.
void CStringBuilder::SetCapacity(qint32 NewVal) {
    if (NewVal <= 0)
        return;
    const qint32 step = BufferBump();
    qint64 newSize;
    if (step > 0) {
        // A zero step (a tiny buffer in percentage mode) would leave the fixed step at zero for good.
        m_fixedStep = step;
        newSize = (qint64(NewVal) + step - 1) / step * step;
    } else {
        newSize = qint64(NewVal) + (NewVal % 2);
    }
    checkedBytes(newSize);
    // A shrink below the text cuts the text to an even byte count, so no half character remains.
    if (m_length > newSize)
        m_length = qint32(newSize & ~qint64(1));
    // An odd byte count leaves its last byte unused: the text is whole characters.
    reserve(m_text, newSize / 2, true);
    // The scratch buffer's content is not kept; it is made again when an insert needs it.
    std::free(m_scratch.data);
    m_scratch = Buffer();
    m_capacity = qint32(newSize);
}

QString CStringBuilder::Chars(qint32 Position) const {
    if (Position < 0 || Position >= Length())
        raise("Chars", "Tried reading character past end of buffer.");
    return QString(QChar(m_text.data[Position]));
}

void CStringBuilder::SetChars(qint32 Position, const QString &NewVal) {
    if (Position < 0 || Position >= Length())
        raise("Chars", "Tried assigning character past end of buffer.");
    if (NewVal.isEmpty())
        throw platform::RuntimeError(InvalidArgumentErrorNumber, QStringLiteral("CStringBuilder.Chars"),
                                     QStringLiteral("Invalid procedure call or argument"));
    m_text.data[Position] = NewVal.at(0).unicode();
}

void CStringBuilder::SetLength(qint32 NewVal) {
    if (NewVal < 0)
        return;
    // Computed in 64 bits, so a NewVal above about a billion raises the overflow error instead of
    // wrapping.
    const qint64 bytes = checkedBytes(2 * qint64(NewVal));
    if (bytes > m_capacity)
        SetCapacity(qint32(bytes));
    if (bytes > m_text.defined) {
        // Never written since the buffer grew: zero bytes.
        std::memset(reinterpret_cast<char *>(m_text.data) + m_text.defined, 0,
                    size_t(bytes - m_text.defined));
        m_text.defined = bytes;
    }
    // Bytes between the length and defined keep what they held. After SetLength(1) on "abc",
    // SetLength(3) gives "abc" again.
    m_length = qint32(bytes);
}

void CStringBuilder::SetSizingMethod(qint32 NewVal) {
    if (NewVal == 0 || NewVal == 1)
        m_sizingMethod = NewVal;
}

void CStringBuilder::SetSizingPercent(qint32 NewVal) {
    if (NewVal >= 1 && NewVal <= 100)
        m_percent = NewVal;
}

// SetCapacity rounds the needed size up by the step, so a run of appends reallocates about once
// per step.
void CStringBuilder::ensureFor(qint64 extraBytes) {
    const qint64 needed = checkedBytes(qint64(m_length) + extraBytes);
    if (needed > m_capacity)
        SetCapacity(qint32(needed));
}

CStringBuilder &CStringBuilder::Append(QStringView NewText) {
    const qint64 n = 2 * qint64(NewText.size());
    if (n == 0)
        return *this;
    ensureFor(n);
    // m_length counts bytes, so m_length / 2 is the first free code unit. Example: with 4
    // characters (8 bytes), appending "ab" copies 4 bytes to unit 4, and the length becomes 12
    // bytes.
    std::memcpy(m_text.data + m_length / 2, NewText.utf16(), size_t(n));
    m_length += qint32(n);
    m_text.defined = std::max<qint64>(m_text.defined, m_length);
    return *this;
}

CStringBuilder &CStringBuilder::Append(QLatin1String NewText) {
    const qsizetype count = NewText.size();
    if (count == 0)
        return *this;
    ensureFor(2 * qint64(count));
    char16_t *out = m_text.data + m_length / 2;
    const char *in = NewText.data();
    for (qsizetype i = 0; i < count; ++i)
        out[i] = char16_t(uchar(in[i]));
    m_length += qint32(2 * count);
    m_text.defined = std::max<qint64>(m_text.defined, m_length);
    return *this;
}

// SetCapacity rounds up, so the returned capacity may exceed NewVal. A smaller NewVal changes
// nothing.
qint32 CStringBuilder::EnsureCapacity(qint32 NewVal) {
    if (NewVal > m_capacity)
        SetCapacity(NewVal);
    return m_capacity;
}

CStringBuilder &CStringBuilder::Insert(qint32 StartIndex, const QString &NewText) {
    // A StartIndex equal to Length appends the text.
    if (StartIndex < 0 || StartIndex > Length())
        raise("Insert", "Argument(s) out of range.");
    const qint64 n = 2 * qint64(NewText.size());
    if (n == 0)
        return *this;
    ensureFor(n);
    // The scratch buffer only grows here. reserve without keep discards its old content, which the
    // copies below overwrite.
    if (m_scratch.allocated < m_text.allocated)
        reserve(m_scratch, m_text.allocated, false);
    const qint64 head = 2 * qint64(StartIndex);
    char16_t *scratch = m_scratch.data;
    // Head, new text and tail go into the scratch buffer in that order. For example, "abcd" with
    // "XY" at 1 becomes "a" + "XY" + "bcd" = "aXYbcd".
    std::memcpy(scratch, m_text.data, size_t(head));
    std::memcpy(scratch + StartIndex, NewText.utf16(), size_t(n));
    std::memcpy(scratch + StartIndex + NewText.size(), m_text.data + StartIndex, size_t(m_length - head));
    m_scratch.defined = std::max<qint64>(m_scratch.defined, m_length + n);
    // The old text buffer becomes the scratch buffer for the next Insert.
    std::swap(m_text, m_scratch);
    m_length += qint32(n);
    return *this;
}

CStringBuilder &CStringBuilder::Remove(qint32 StartIndex, qint32 Length) {
    if (StartIndex < 0 || Length < 0 || qint64(StartIndex) + Length > this->Length())
        raise("Remove", "Argument(s) out of range.");
    const qint64 from = qint64(StartIndex) + Length;
    // memmove is used because the source and target ranges overlap. Only the tail after the
    // removed range moves, and defined stays as it was.
    std::memmove(m_text.data + StartIndex, m_text.data + from, size_t(m_length - 2 * from));
    m_length -= 2 * Length;
    return *this;
}

CStringBuilder &CStringBuilder::Remove(qint32 StartIndex) {
    if (StartIndex < 0 || StartIndex > Length())
        raise("Remove", "Argument(s) out of range.");
    return Remove(StartIndex, Length() - StartIndex);
}

QString CStringBuilder::ToString() const {
    // An empty builder gives a null QString.
    if (m_length == 0)
        return QString();
    return QString(reinterpret_cast<const QChar *>(m_text.data), m_length / 2);
}
