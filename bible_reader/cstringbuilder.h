#pragma once

#include <QString>
#include <QtGlobal>

// A growable text buffer for building long pages from many short pieces. The text is kept as raw
// UTF-16 bytes (low byte first) in a buffer that grows by steps, so every piece is one block copy
// and ToString makes the result in one allocation. Sizes are in bytes, positions in characters.
//
// Errors are platform::RuntimeError with number CStringBuilder::ErrorNumber and the sources
// "CStringBuilder.Chars", "CStringBuilder.Insert" and "CStringBuilder.Remove"; a failed call leaves
// the builder unchanged.
class CStringBuilder {
public:
    static constexpr qint32 ErrorNumber = static_cast<qint32>(0x80040200u);
    // Numbers of their own for an overflowing byte count and a refused argument, so that a caller
    // can tell those faults from the builder's other errors (ErrorNumber).
    static constexpr qint32 OverflowErrorNumber = 6;
    static constexpr qint32 InvalidArgumentErrorNumber = 5;

    CStringBuilder();
    ~CStringBuilder();
    CStringBuilder(const CStringBuilder &other);
    CStringBuilder &operator=(const CStringBuilder &other);
    CStringBuilder(CStringBuilder &&other) noexcept;
    CStringBuilder &operator=(CStringBuilder &&other) noexcept;

    // The growth step now in force: the fixed step, or capacity x percentage \ 100.
    qint32 BufferBump() const;
    // Only in fixed-step mode and only for values > 0; an odd value is raised by one.
    void SetBufferBump(qint32 NewVal);

    qint32 Capacity() const { return m_capacity; }
    // Resizes both buffers to NewVal rounded up to a multiple of the step; may shrink and cut
    // the text. Values <= 0 are ignored.
    void SetCapacity(qint32 NewVal);

    // The character at Position (an omitted position reads the first character).
    QString Chars(qint32 Position = 0) const;
    // Stores the first character of NewVal at Position; the length does not change.
    void SetChars(qint32 Position, const QString &NewVal);
    void SetChars(const QString &NewVal) { SetChars(0, NewVal); }

    qint32 Length() const { return m_length / 2; }
    // Sets the length in characters; characters a longer length brings in are whatever the buffer
    // holds there. Negative values are ignored.
    void SetLength(qint32 NewVal);

    qint32 SizingMethod() const { return m_sizingMethod; }
    // 0 = fixed step, 1 = percentage of the capacity; other values are ignored.
    void SetSizingMethod(qint32 NewVal);

    qint32 SizingPercent() const { return m_percent; }
    // 1 to 100; other values are ignored.
    void SetSizingPercent(qint32 NewVal);

    CStringBuilder &Append(const QString &NewText) { return Append(QStringView(NewText)); }
    CStringBuilder &Append(QStringView NewText);
    CStringBuilder &Append(QLatin1String NewText);
    // Grows the capacity to at least NewVal bytes; returns the capacity.
    qint32 EnsureCapacity(qint32 NewVal);
    CStringBuilder &Insert(qint32 StartIndex, const QString &NewText);
    // Removes Length characters from StartIndex on; an omitted length removes up to the end.
    CStringBuilder &Remove(qint32 StartIndex, qint32 Length);
    CStringBuilder &Remove(qint32 StartIndex);
    QString ToString() const;

private:
    // One of the two buffers. Its storage is obtained without clearing; bytes from `defined` on
    // count as zero until something is written there, so growing never touches memory it does not
    // need. The scratch buffer is only allocated once Insert needs it.
    struct Buffer {
        char16_t *data = nullptr;
        qint64 allocated = 0; // code units
        qint64 defined = 0;   // bytes
    };
    void ensureFor(qint64 extraBytes);
    static void reserve(Buffer &b, qint64 units, bool keep);
    void swap(CStringBuilder &other) noexcept;

    Buffer m_text;
    Buffer m_scratch;
    qint32 m_length = 0;   // bytes in use, always even
    qint32 m_capacity = 0; // bytes, the size of both buffers
    qint32 m_fixedStep = 2048;
    qint32 m_percent = 25;
    qint32 m_sizingMethod = 1;
};
