#pragma once
// TF_Dados_XML_Novo ("Dados XML"): supplier XML files imported for one company without the mapping
// form: one file ("Arquivo") or every XML file of a folder ("Pasta"), each probed and sent to the
// form of its layout, mapped by the entry category of its kind (learned DE-PARA or the automatic
// entry-tax rules) and written on the entry date. A progress bar and the file being imported show
// while it runs; a bad file is reported with its reason and skipped. In folder mode an imported file
// is moved to the backup folder ("Mover para") when one is given. The last file or folder and backup
// folder are the user's settings.
#include "Forms.h"
#include "ImportacaoArquivosXml.h"

#include <QPointer>

class QTextEdit;
class TButton;
class TDateEdit;
class TEdit;
class TLabel;
class TProgressBar;
class TRadioGroup;

class TF_Dados_XML_Novo : public TForm {
    Q_OBJECT
public:
    TF_Dados_XML_Novo(QObject *AOwner, TDatabase *database, int empresa);

    // "&Importa": an NF-e: the XML of the access key typed, downloaded from the company's
    // electronic-document service, checked (its version, a key not imported yet, the company the
    // recipient, the issuer a supplier) and shown on the import form of its layout, where the user
    // maps and imports it. Files: imports what the path names. Answers the results (empty after a
    // refused start).
    QList<erp::entrada::xml::ResultadoArquivoXml> B_ImportaClick();

    TRadioGroup *RGPTIPO;           // "Tipo Documento": 0 "NFe" (by access key), 1 "CTe" (files)
    TRadioGroup *RGTipoImportacao;  // 0 "Arquivo", 1 "Pasta"
    TLabel *lblComando;             // "Chave de Acesso", "Arquivo XML" or "Caminho"
    TEdit *edt_Caminho, *edtCaminhoBackup, *edt_CategoriaNFe, *edt_CategoriaCTe;
    // Folder mode: only the files whose name holds this access key (empty: every XML file).
    TEdit *edtChaveAcesso;
    TDateEdit *edt_Data;
    TButton *b_arquivo, *btnCaminhoBackup, *B_Importa, *B_Sair;
    TProgressBar *pbProgresso;
    TLabel *lblArquivo;
    QTextEdit *redtResultado;

private:
    void tipoMudou();
    QList<erp::entrada::xml::ResultadoArquivoXml> importaNFeDaChave();
    QList<QWidget *> m_arquivos;  // the controls of the file import, hidden for an NF-e
    TDatabase *m_db;
    int m_empresa;
    bool m_importando = false, m_cancelar = false;
};

extern QPointer<TF_Dados_XML_Novo> F_Dados_XML_Novo;

// The list's "Importação XML" tab gets "Importar XML (Arquivo / Pasta)...", which opens the dialog for
// the list's company. Installed once by the libraries that show the list.
void RegistraDadosXmlNotaEntrada();
