#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>

// The UTF-8 mark that begins every CSV file the program writes.
inline constexpr const char* kCsvByteOrderMark = "\xEF\xBB\xBF";

// A CSV file written a row at a time, as WriteCsv writes rows, so that a large
// export never holds the whole table: readable and writable by its owner only,
// and in place only on Commit(); destroyed before, it leaves what was there.
// Throws CsvError.
class CsvFileWriter {
public:
    explicit CsvFileWriter(const QString& path);
    void Write(const QStringList& row);
    void Commit();

private:
    void Flush();
    [[noreturn]] void Fail();

    QString m_path;
    QSaveFile m_file;
    QByteArray m_pending;
};
