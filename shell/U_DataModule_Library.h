#pragma once
// The library's data module: the database component Database1 under the alias "Data_Base" that
// every query of the library names, and the language dispatcher of the base forms. One instance,
// DataModule_Library, lives from the library's start-up to LibExit.
#include <QObject>

class QSqlDatabase;
class TDatabase;

// The interface language of the base forms: 1 Portuguese, 2 Spanish, 3 English. Setting it makes
// it the library's active language (IdiomaAtivo) and tells the forms through
// ActiveLanguageChanged.
class TsiLangDispatcher : public QObject {
    Q_OBJECT
    Q_PROPERTY(int ActiveLanguage READ ActiveLanguage WRITE SetActiveLanguage NOTIFY ActiveLanguageChanged)
public:
    explicit TsiLangDispatcher(QObject *owner);
    int ActiveLanguage() const;
    void SetActiveLanguage(int language);  // any other number than 1, 2, 3 chooses 1

signals:
    void ActiveLanguageChanged(int language);
};

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *owner);
    // Detaches Database1 from the host's connection without closing it.
    ~TDataModule_Library() override;

    // "Data_Base"; holds the connection parameters ("NAME=value" lines in Params).
    TDatabase *Database1 = nullptr;
    TsiLangDispatcher *siLangDispatcher_Main = nullptr;

    // The hand-over of DBSync, on the host's open connection:
    //   1. close Database1; 2. attach it to `host` (the host's session, unchanged: no
    //   after-connect steps); 3. read the host's parameters (LeParametrosSessao, which deletes
    //   them); 4. detach, replace Params with them and attach again; 5. the language from
    //   LANGUAGE (1 when missing or not a number).
    // A failing statement raises to the caller; Params and the language then stay as they were.
    void SincronizaConexao(const QSqlDatabase &host);

    // After Database1 (or its autonomous session) connects by itself from Params: enables the
    // application role (SET ROLE erp_user: membership is the right, no secret travels), sets the
    // session's national-language settings and the session company from DEFAULT COMPANY (1
    // when missing or not a number). Errors reach the code whose statement connected.
    static void Database1AfterConnect(TDatabase *database);

private:
    void DataModuleCreate();
};

extern TDataModule_Library *DataModule_Library;
