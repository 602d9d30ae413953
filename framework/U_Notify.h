#pragma once
// TF_Notify: the e-mail notification queue dialog (caption "Notificação"). The library sends no
// e-mail itself: it queues one row of erp.notificacao per recipient (with its files in
// erp.notificacao_anexo), marked as not sent, for a sending service outside the system.
//
// As a dialog (the receivable-title screen):
//   auto *f = CreateForm<TF_Notify>(this);
//   TListaObjetos<TEntidade> entidades(false);           // the caller's, with their tags
//   auto *cliente = new TEntidade; cliente->idEntidade = 15;
//   cliente->adicionarTag("<NUMERO_TITULO>", "1234/1");
//   entidades.AddObject("15", cliente);
//   f->gerenciarNotificacoes(1, "ERP_FIN.TITULO_RECEBER", &entidades, 1, true);
//   TAnexo boleto; boleto.nomeArquivo = "boleto.pdf"; boleto.caminhoArquivo = caminho;
//   f->adicionarAnexo(&boleto, 0);
//   f->ShowModal(); f->Free();
//
// Queued directly (the boleto screen): build TNotificacoes records, put them in a list and call
// notificar on a dialog that is never shown.
//
// Each notification is written in one level of the caller's transaction (its row and its
// files, all or none); notificar answers whether every notification was written.
#include "C_Single_Form5.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

class QTreeWidget;
class TButton;
class TDataSet;
class TDataSource;
class TDBGrid;
class TDBLookupComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TMemo;
class TOpenDialog;
class TPanel;
class TQuery;

// A string list with objects, as the records use it: texts with an object each, in the order
// added; keys compared ignoring case; repeated keys allowed. With OwnsObjects it frees its
// objects when they are deleted and when it is destroyed.
template <class T>
class TListaObjetos {
public:
    explicit TListaObjetos(bool ownsObjects = true) : OwnsObjects(ownsObjects) {}
    ~TListaObjetos() { Clear(); }
    TListaObjetos(const TListaObjetos &) = delete;
    TListaObjetos &operator=(const TListaObjetos &) = delete;

    bool OwnsObjects;
    int Count() const { return int(m_itens.size()); }
    const QString &Strings(int i) const { return m_itens.at(i).first; }
    T *Objects(int i) const { return m_itens.at(i).second; }
    // The first entry whose key equals `chave` ignoring case; -1 when none.
    int IndexOf(const QString &chave) const
    {
        for (int i = 0; i < Count(); ++i)
            if (m_itens[i].first.compare(chave, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    T *Find(const QString &chave) const
    {
        const int i = IndexOf(chave);
        return i < 0 ? nullptr : m_itens[i].second;
    }
    int AddObject(const QString &chave, T *objeto)
    {
        m_itens.append({chave, objeto});
        return Count() - 1;
    }
    void Delete(int i)
    {
        T *objeto = m_itens.takeAt(i).second;
        if (OwnsObjects)
            delete objeto;
    }
    void Clear()
    {
        while (!m_itens.isEmpty())
            Delete(Count() - 1);
    }

private:
    QList<QPair<QString, T *>> m_itens;
};

// One attachment: the file name without folder (the key of the attachment lists), its full
// path, its size as shown, and the entity it is for (0: every recipient).
class TAnexo {
public:
    QVariant nomeArquivo;
    QVariant caminhoArquivo;
    QVariant tamanhoArquivo;
    QVariant idEntidade = 0;
};

// One message variable: the placeholder as written in the texts ("<LISTA_ANEXO>") and its text.
class TTag {
public:
    QVariant variavel;
    QVariant valor;
};

// A recipient entity with its message variables (placeholder → tag, in the order added).
class TEntidade {
public:
    TEntidade();
    ~TEntidade();
    QVariant idEntidade;
    std::unique_ptr<TListaObjetos<TTag>> ListaTags;
    // Appends the tag (owned from now on) under its placeholder.
    bool adicionarTag(TTag *tag);
    bool adicionarTag(const QVariant &variavel, const QVariant &valor);
};

// One queued e-mail. Created with an empty attachment list and an empty entity of its own; a
// record the dialog builds refers to the dialog's attachments (ListaAnexos not owning them) and
// to the caller's entity instead.
class TNotificacoes {
public:
    TNotificacoes();
    ~TNotificacoes();
    QVariant chave, tabela, remetente, destinatario, assunto, mensagem, nome, codigoEmpresa, idProcesso;
    TListaObjetos<TAnexo> ListaAnexos;
    TEntidade *Entidade;  // its own, or the caller's (see UsaEntidade)
    // Makes `entidade` (the caller's, not owned) the record's entity.
    void UsaEntidade(TEntidade *entidade);

private:
    std::unique_ptr<TEntidade> m_entidade;
};

class TF_Notify : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Notify(QObject *AOwner);
    ~TF_Notify() override;

    // --- components ---
    TSpeedButton *btnEnviar;             // "&Enviar"
    TLabel *lblRemetente;                // "Remetente"
    TDBLookupComboBox *cmbRemetente;     // over Q_Remetente, key and list REMETENTE_DEFAULT
    TGroupBox *grpDestinatarios;         // "Destinatários"
    TDBGrid *grdDestinatarios;           // SELECIONADO, CODIGO_CLIENTE, RAZAO_SOCIAL, EMAIL
    TButton *btnEmailDestinatario;       // adds an address to the current row
    TButton *b_SelecionarTodos;          // "Selecionar Todos"
    TButton *b_DesmarcarTodos;           // "Desmarcar Todos"
    TButton *b_InverterSelecao;          // "Inverter Seleção"
    TLabel *lblAssunto;                  // "Assunto"
    TEdit *edtAssunto;
    TButton *btnLocalizarAssunto;        // "Selecionar o Assunto"
    TLabel *lblMensagem;                 // "Mensagem"
    TMemo *meMensagens;
    TPanel *pnlAnexo;                    // "Anexo"
    QTreeWidget *lvAnexos;               // "Arquivo", "Tamanho"
    TButton *btnAnexarArquivo;           // "Anexar Arquivo"
    TButton *btnRemoverAnexo;            // "Remover Anexo"
    TOpenDialog *opdCaminhoDocumento;    // filter "*.*"
    TQuery *Q_Remetente;                 // the senders
    TDataSource *DS_Remetente;
    TDataSet *cdsDestinatarios;          // the recipients, in memory
    TDataSource *DS_Destinatarios;

    // --- state ---
    double idProcesso = 0;
    double codigoEmpresa = 0;
    QString vTabela;
    TListaObjetos<TNotificacoes> *listaNotificacoes = nullptr;
    TListaObjetos<TAnexo> *listaAnexos = nullptr;      // the dialog's attachments, owned
    TListaObjetos<TEntidade> *ListaEntidades = nullptr; // the caller's
    TNotificacoes *notificacoes = nullptr;

    // Prepares the dialog for process `idTipoProcesso` (see the address types below), the
    // table text of the records, the caller's recipient entities (key: the entity id as text),
    // the company and whether attachments are offered: the senders (the process's default
    // sender, then every address of the current user's employee entity; the first one chosen)
    // and one checked grid row per entity with its addresses of the process's type.
    //   process 1: type FI (lookup offers every other type, learns new addresses as FI)
    //   process 2: type CP (likewise)
    //   any other: no pre-filled addresses, the lookup offers every type, learns as PE
    void gerenciarNotificacoes(double idTipoProcesso, const QString &tabela, TListaObjetos<TEntidade> *ListaEntidade,
                               double vCodigoEmpresa, bool vExibiListaAnexos);
    // Adds a copy of `anexo` for `idEntidade` (0: every recipient) under its file name. A name
    // already attached (ignoring case) is refused with "ATENÇÃO: O Arquivo " ... " já foi
    // anexado. Por favor verifique." and false.
    bool adicionarAnexo(const TAnexo *anexo, double idEntidade);
    // Drops the attachment of that file name, when there is one.
    void removerAnexo(const QString &arquivo);
    // Writes the queue rows of every notification of the list, in order, each in one level of
    // the caller's transaction with its files (read now): a new id from ERP.SQ_NOTIFICACAO, the
    // placeholders of message and subject replaced by the entity's tags ("<LISTA_ANEXO>" first
    // set to the names of its files joined by "; "), the database's date and time, the user,
    // type "E", not sent. A notification that fails is rolled back whole and reported ("Erro ao
    // gerar Notificação. Erro: " or "Erro ao gerar Anexo Notificação. Erro: "), and the next one
    // follows. True when every notification was written.
    bool notificar(TListaObjetos<TNotificacoes> *pListaNotificacoes);
    // The size of the file as shown: "#.## Gb", "#.## Mb", "#.## Kb" above 1 GiB, 1 MiB, 1 KiB,
    // else "#.## bytes" (-1 for a missing file).
    QString getTamanhoArquivoFormatado(const QString &Caminho) const;
    static qint64 TamanhoArquivoBytes(const QString &arquivo);

    // --- handlers ---
    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    void FormDestroy(TObject *Sender) override;
    virtual void btnEnviarClick(TObject *Sender);
    virtual void btnEmailDestinatarioClick(TObject *Sender);
    virtual void btnLocalizarAssuntoClick(TObject *Sender);
    virtual void btnAnexarArquivoClick(TObject *Sender);
    virtual void btnRemoverAnexoClick(TObject *Sender);
    virtual void lvAnexosDblClick(TObject *Sender);
    virtual void b_SelecionarTodosClick(TObject *Sender);
    virtual void b_DesmarcarTodosClick(TObject *Sender);
    virtual void b_InverterSelecaoClick(TObject *Sender);

    // --- steps ---
    void alimentarGridDestinatario(TListaObjetos<TEntidade> *ListaEntidade);
    void alimentarListaNotificacoes();
    // The first failing check shows its warning and answers false.
    bool validarListaDeEmail(TListaObjetos<TNotificacoes> *pListaNotificacoes);
    // Stores the recipients' new addresses (lower case) under the process's learning type;
    // errors are ignored.
    void gravarEmailsEntidade(TListaObjetos<TNotificacoes> *pListaNotificacoes);
    bool existeDestinatarioSelecionado() const;
    // Every occurrence of each tag's placeholder, ignoring case, replaced by its value, tag by
    // tag in order.
    static QString SubstituiVariavelMensagem(const TListaObjetos<TTag> *ListaTags, const QString &mensagemOriginal);

    // The address type the process works with ("FI", "CP", or "" for none) and the one it
    // learns new addresses as ("FI", "CP", "PE").
    QString TipoEmailProcesso() const;
    QString TipoEmailAprendido() const;

private:
    void AdicionaLinhaAnexo(const TAnexo *anexo);
    void MarcaLinhas(const std::function<int(int)> &novoValor);
};

// The address check of the dialog: at least 8 characters; exactly one "@"; at least one ".";
// neither first nor last character "." or "@"; no "." right before or after the "@"; none of
// the characters "àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³".
bool EmailValido(const QString &email);

// The label of an address type: FI "Financeiro", FA "Faturamento", CO "Comercial",
// EX "Exportação", PE "Pessoal", CP "Compras", any other "Transferencia de Arquivos".
QString DescricaoTipoEmail(const QString &tipo);
