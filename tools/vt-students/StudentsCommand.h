#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// One run of vt-students: the import or the export its arguments ask for.
class StudentsCommand {
public:
    // Exit codes: every row written or skipped as asked; some rows refused and the
    // others written; nothing written at all.
    static constexpr int kDone = 0;
    static constexpr int kNothingWritten = 1;
    static constexpr int kSomeRefused = 2;

    StudentsCommand(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}
    int Run(QStringList arguments);

private:
    int Import(const QString& file);
    int Export(const QString& file);
    // person-export KEY FILE, person-erase KEY.
    int RunPerson(const QStringList& arguments);
    int Usage();
    bool TakeOption(QStringList& arguments, const QString& name, QString* value = nullptr);
    bool FindDatabase();

    QTextStream& m_out;
    QTextStream& m_err;
    QString m_database; // --database, else found as the program finds it
    QString m_className;
    bool m_dryRun = false;
    bool m_update = false;
    bool m_createClasses = false;
    bool m_replace = false;
};
