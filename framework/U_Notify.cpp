/*
 * Lets a user write one notification for several entities and stores it, with its files, as
 * database rows marked ENVIADO 0; nothing here transmits them. The caller starts with
 * gerenciarNotificacoes, which fills the sender list and an in-memory grid of recipients, and can
 * add files through adicionarAnexo. The send button turns the ticked grid rows into TNotificacoes
 * objects, which are then checked, used to learn new addresses and written, in that order. Those
 * steps share the grid's data set, listaAnexos and the caller's entity list, which the dialog only
 * borrows and which must therefore outlive the sending.
 */
#include "U_Notify.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_PesquisaGlobal2.h"

#include <QBoxLayout>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QTreeWidget>

// ---- records ------------------------------------------------------------------------------------

TEntidade::TEntidade() : ListaTags(std::make_unique<TListaObjetos<TTag>>()) {}

TEntidade::~TEntidade() = default;

// The list is keyed by the variable's text, which is how notificar later finds the "<LISTA_ANEXO>"
// tag. The tag object is handed over to the list, so the caller must not go on managing it.
bool TEntidade::adicionarTag(TTag *tag)
{
    // The constructor already makes the list, but other code can reach the member and empty it, so
    // it is made again on demand.
    if (!ListaTags)
        ListaTags = std::make_unique<TListaObjetos<TTag>>();
    ListaTags->AddObject(tag->variavel.toString(), tag);
    return true;
}

// Builds the tag on the heap because the other overload keeps the pointer it is given.
bool TEntidade::adicionarTag(const QVariant &variavel, const QVariant &valor)
{
    auto *tag = new TTag;
    tag->variavel = variavel;
    tag->valor = valor;
    return adicionarTag(tag);
}

// Entidade is a plain pointer and m_entidade is the owner. It starts on the notification's own
// entity, so a recipient the caller gave no entity for still has one to read.
TNotificacoes::TNotificacoes() : m_entidade(std::make_unique<TEntidade>()) { Entidade = m_entidade.get(); }

TNotificacoes::~TNotificacoes() = default;

// Only the pointer moves: the given entity stays the property of whoever passed it, and the
// notification's own one lives on unused in m_entidade. A null is tolerated by notificar, which
// then works without tags.
void TNotificacoes::UsaEntidade(TEntidade *entidade) { Entidade = entidade; }

// ---- plain routines -----------------------------------------------------------------------------

bool EmailValido(const QString &email)
{
    // Accented letters, separators, brackets and similar signs, each refused wherever it stands in
    // the address.
    static const QString proibidos = QStringLiteral(u"àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
    if (email.size() < 8 || email.count(QLatin1Char('@')) != 1 || !email.contains(QLatin1Char('.')))
        return false;
    const auto pontaInvalida = [](QChar c) { return c == u'.' || c == u'@'; };
    if (pontaInvalida(email.front()) || pontaInvalida(email.back()))
        return false;
    const qsizetype arroba = email.indexOf(QLatin1Char('@'));
    if (email.at(arroba - 1) == u'.' || email.at(arroba + 1) == u'.')
        return false;
    for (QChar c : email)
        if (proibidos.contains(c))
            return false;
    return true;
}

// The match is exact and depends on letter case: "CP" gives "Compras", while "cp", an empty text
// or an unknown code falls through to the last label.
QString DescricaoTipoEmail(const QString &tipo)
{
    // kDescricaoTipoSql holds the same pairs for use inside a query. A code added or renamed here
    // has to change there as well, or the picker and this function will label it differently.
    static const QList<QPair<QString, QString>> tipos = {
        {QStringLiteral("FI"), QStringLiteral("Financeiro")}, {QStringLiteral("FA"), QStringLiteral("Faturamento")},
        {QStringLiteral("CO"), QStringLiteral("Comercial")},  {QStringLiteral("EX"), QStringLiteral("Exportação")},
        {QStringLiteral("PE"), QStringLiteral("Pessoal")},    {QStringLiteral("CP"), QStringLiteral("Compras")},
    };
    for (const auto &[codigo, descricao] : tipos)
        if (codigo == tipo)
            return descricao;
    return QStringLiteral("Transferencia de Arquivos");
}

namespace {

// The labels of the address types, as SQL.
const char *const kDescricaoTipoSql =
    "CASE EE.TIPO_MAIL WHEN 'FI' THEN 'Financeiro' WHEN 'FA' THEN 'Faturamento' WHEN 'CO' THEN 'Comercial' "
    "WHEN 'EX' THEN 'Exportação' WHEN 'PE' THEN 'Pessoal' WHEN 'CP' THEN 'Compras' "
    "ELSE 'Transferencia de Arquivos' END";

// The connection is looked up by name on each call instead of being kept, so no pointer to it is
// stored here. The transactions of gravarEmailsEntidade and notificar run on it.
TDatabase *Base() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }

// The file's bytes, read now; Exception naming the file when it cannot be read.
QByteArray LeArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho));
    // The whole content is in memory at once, because notificar binds it as a single parameter;
    // large attachments cost that much memory while they are stored.
    return f.readAll();
}

}  // namespace

// ---- the dialog ---------------------------------------------------------------------------------

TF_Notify::TF_Notify(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    setObjectName(QStringLiteral("F_Notify"));
    SetCaption(QStringLiteral("Notificação"));
    btnEnviar = new TSpeedButton(ToolBar1, QStringLiteral("btnEnviar"), QStringLiteral("&Enviar"));
    btnEnviar->SetHint(QStringLiteral("Enviar Notificação"));

    Q_Remetente = new TQuery(QStringLiteral("Q_Remetente"));
    // The constant 1 or 2 in the second column puts the process's default sender ahead of the
    // user's own addresses, and gerenciarNotificacoes preselects the first row on the strength of
    // that order. The second branch needs no aliases, since a UNION takes its column names from
    // the first.
    Q_Remetente->SQL.SetText(QStringLiteral(
        "SELECT PN.REMETENTE_DEFAULT, 1 AS ORDEM\n"
        "  FROM ERP.PROCESSO_NOTIFICACAO PN\n"
        " WHERE PN.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO_NOTIFICACAO\n"
        "UNION ALL\n"
        "SELECT EE.EMAIL, 2\n"
        "  FROM ERP_VEN.ENTIDADE_EMAIL EE\n"
        "  JOIN ERP_RH.FUNCIONARIO F ON F.ID_ENTIDADE = EE.ID_ENTIDADE\n"
        " WHERE TRIM(F.USERNAME) = TRIM(:USUARIO)\n"
        " ORDER BY 2"));
    DS_Remetente = new TDataSource(Q_Remetente);
    // Only the structure is declared here. The data set is created in gerenciarNotificacoes, and
    // until then it is not active, which existeDestinatarioSelecionado allows for.
    cdsDestinatarios = new TDataSet(QStringLiteral("cdsDestinatarios"));
    cdsDestinatarios->FieldDefs.Add(QStringLiteral("SELECIONADO"), ftInteger);
    cdsDestinatarios->FieldDefs.Add(QStringLiteral("CODIGO_CLIENTE"), ftString, 20);
    cdsDestinatarios->FieldDefs.Add(QStringLiteral("RAZAO_SOCIAL"), ftString, 100);
    // Wide because one row holds all the addresses of its entity, joined by ";".
    cdsDestinatarios->FieldDefs.Add(QStringLiteral("EMAIL"), ftString, 4000);
    // Gets no grid column. It travels with the row as the key by which a notification finds its
    // entity and is stored.
    cdsDestinatarios->FieldDefs.Add(QStringLiteral("ID_ENTIDADE"), ftLargeint);
    DS_Destinatarios = new TDataSource(cdsDestinatarios);

    auto *corpo = new QWidget(this);
    auto *layout = new QGridLayout(corpo);
    lblRemetente = new TLabel(corpo, QStringLiteral("lblRemetente"), QStringLiteral("Remetente"));
    cmbRemetente = new TDBLookupComboBox(corpo, QStringLiteral("cmbRemetente"));
    cmbRemetente->SetListSource(DS_Remetente);
    cmbRemetente->SetKeyField(QStringLiteral("REMETENTE_DEFAULT"));
    cmbRemetente->SetListField(QStringLiteral("REMETENTE_DEFAULT"));
    layout->addWidget(lblRemetente, 0, 0);
    layout->addWidget(cmbRemetente, 0, 1, 1, 2);

    grpDestinatarios = new TGroupBox(corpo, QStringLiteral("grpDestinatarios"), QStringLiteral("Destinatários"));
    auto *destinatarios = new QHBoxLayout(grpDestinatarios);
    grdDestinatarios = new TDBGrid(grpDestinatarios, QStringLiteral("grdDestinatarios"));
    grdDestinatarios->SetDataSource(DS_Destinatarios);
    TColumn *selecionado = grdDestinatarios->AddColumn(QStringLiteral("SELECIONADO"), QStringLiteral(" "));
    // The tick is the integer field SELECIONADO seen as a check box, 1 for ticked and 0 for not;
    // MarcaLinhas and the sending code read and write the same two values.
    selecionado->CheckBox = true;
    selecionado->ValueChecked = QStringLiteral("1");
    selecionado->ValueUnchecked = QStringLiteral("0");
    selecionado->SetWidth(24);
    TColumn *codigo = grdDestinatarios->AddColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código"));
    codigo->ReadOnly = true;
    codigo->SetWidth(60);
    TColumn *razao = grdDestinatarios->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"));
    razao->ReadOnly = true;
    razao->SetWidth(200);
    // Unlike code and name, this column is left editable. Addresses typed by hand therefore reach
    // the sending, which is why they are validated and can be new to the database.
    grdDestinatarios->AddColumn(QStringLiteral("EMAIL"), QStringLiteral("e-mail"))->SetWidth(260);
    destinatarios->addWidget(grdDestinatarios, 1);
    auto *botoes = new QVBoxLayout;
    btnEmailDestinatario = new TButton(grpDestinatarios, QStringLiteral("btnEmailDestinatario"), QStringLiteral("Adicionar E-mail"));
    btnEmailDestinatario->SetHint(QStringLiteral("Adicionar e-mail ao destinatário"));
    b_SelecionarTodos = new TButton(grpDestinatarios, QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = new TButton(grpDestinatarios, QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = new TButton(grpDestinatarios, QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"));
    for (QWidget *b : std::initializer_list<QWidget *>{btnEmailDestinatario, b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        botoes->addWidget(b);
    botoes->addStretch();
    destinatarios->addLayout(botoes);
    layout->addWidget(grpDestinatarios, 1, 0, 1, 3);

    lblAssunto = new TLabel(corpo, QStringLiteral("lblAssunto"), QStringLiteral("Assunto"));
    edtAssunto = new TEdit(corpo, QStringLiteral("edtAssunto"));
    btnLocalizarAssunto = new TButton(corpo, QStringLiteral("btnLocalizarAssunto"), QStringLiteral("Selecionar o Assunto"));
    layout->addWidget(lblAssunto, 2, 0);
    layout->addWidget(edtAssunto, 2, 1);
    layout->addWidget(btnLocalizarAssunto, 2, 2);
    lblMensagem = new TLabel(corpo, QStringLiteral("lblMensagem"), QStringLiteral("Mensagem"));
    meMensagens = new TMemo(corpo, QStringLiteral("meMensagens"));
    layout->addWidget(lblMensagem, 3, 0, Qt::AlignTop);
    layout->addWidget(meMensagens, 3, 1, 1, 2);

    pnlAnexo = new TPanel(corpo, QStringLiteral("pnlAnexo"));
    pnlAnexo->SetBevelOuter(bvNone);
    auto *anexos = new QGridLayout(pnlAnexo);
    anexos->addWidget(new TLabel(pnlAnexo, QStringLiteral("lblAnexo"), QStringLiteral("Anexo")), 0, 0, Qt::AlignTop);
    lvAnexos = new QTreeWidget(pnlAnexo);
    lvAnexos->setObjectName(QStringLiteral("lvAnexos"));
    lvAnexos->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tamanho")});
    lvAnexos->setRootIsDecorated(false);
    anexos->addWidget(lvAnexos, 0, 1, 2, 1);
    btnAnexarArquivo = new TButton(pnlAnexo, QStringLiteral("btnAnexarArquivo"), QStringLiteral("Anexar Arquivo"));
    btnRemoverAnexo = new TButton(pnlAnexo, QStringLiteral("btnRemoverAnexo"), QStringLiteral("Remover Anexo"));
    auto *botoesAnexo = new QVBoxLayout;
    botoesAnexo->addWidget(btnAnexarArquivo);
    botoesAnexo->addWidget(btnRemoverAnexo);
    botoesAnexo->addStretch();
    anexos->addLayout(botoesAnexo, 0, 2);
    layout->addWidget(pnlAnexo, 4, 0, 1, 3);
    ClientLayout()->addWidget(corpo, 1);

    opdCaminhoDocumento = new TOpenDialog(this);
    opdCaminhoDocumento->setObjectName(QStringLiteral("opdCaminhoDocumento"));
    opdCaminhoDocumento->Filter = QStringLiteral("*.*|*.*");

    btnEnviar->OnClick = Handler(this, &TF_Notify::btnEnviarClick);
    btnEmailDestinatario->OnClick = Handler(this, &TF_Notify::btnEmailDestinatarioClick);
    btnLocalizarAssunto->OnClick = Handler(this, &TF_Notify::btnLocalizarAssuntoClick);
    btnAnexarArquivo->OnClick = Handler(this, &TF_Notify::btnAnexarArquivoClick);
    btnRemoverAnexo->OnClick = Handler(this, &TF_Notify::btnRemoverAnexoClick);
    b_SelecionarTodos->OnClick = Handler(this, &TF_Notify::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick = Handler(this, &TF_Notify::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick = Handler(this, &TF_Notify::b_InverterSelecaoClick);
    // The attachment list is a plain Qt tree without an OnClick style member, so its double click
    // is wired from the Qt signal; the lambda drops the signal's item and column, and the handler
    // asks the tree for its current line.
    connectHandler(lvAnexos, &QTreeWidget::itemDoubleClicked, this, [this] { lvAnexosDblClick(lvAnexos); });
    resize(720, 640);
}

TF_Notify::~TF_Notify()
{
    // Borrowers go before what they point to: the notifications hold attachments belonging to
    // listaAnexos, and each data source refers to the data set deleted after it. listaAnexos is
    // null if FormDestroy has already run, and deleting a null pointer does nothing.
    delete listaNotificacoes;
    delete listaAnexos;
    delete DS_Destinatarios;
    delete cdsDestinatarios;
    delete DS_Remetente;
    delete Q_Remetente;
}

void TF_Notify::FormCreate(TObject *Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    // The search window is shared through a global, so it is made only when no other form has done
    // so. Both picker buttons use it without a check of their own.
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    // adicionarAnexo creates the list as well, so files handed over earlier are kept.
    if (!listaAnexos)
        listaAnexos = new TListaObjetos<TAnexo>();
}

void TF_Notify::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    // adicionarAnexo changes only the list, not the tree. Files the caller attached before the
    // dialog was shown get their visible lines here.
    if (listaAnexos)
        for (int i = 0; i < listaAnexos->Count(); ++i)
            AdicionaLinhaAnexo(listaAnexos->Objects(i));
}

void TF_Notify::FormDestroy(TObject *Sender)
{
    TF_Single_Form5::FormDestroy(Sender);
    delete listaAnexos;
    // Cleared because the destructor deletes the same member again.
    listaAnexos = nullptr;
}

// Process 1 works with addresses of type FI and process 2 with type CP. The others get an empty
// text, and each user of this result treats that its own way: the grid starts without addresses,
// the picker leaves no known type out, and TipoEmailAprendido falls back to PE.
QString TF_Notify::TipoEmailProcesso() const
{
    if (idProcesso == 1)
        return QStringLiteral("FI");
    if (idProcesso == 2)
        return QStringLiteral("CP");
    return {};
}

// A stored address must have a type, so a process without one of its own files it under PE.
QString TF_Notify::TipoEmailAprendido() const
{
    const QString tipo = TipoEmailProcesso();
    return tipo.isEmpty() ? QStringLiteral("PE") : tipo;
}

void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const QString &tabela, TListaObjetos<TEntidade> *ListaEntidade,
                                      double vCodigoEmpresa, bool vExibiListaAnexos)
{
    // Set before anything else, because the sender query and TipoEmailProcesso, used while the
    // grid is filled, both depend on it.
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo->SetVisible(vExibiListaAnexos);
    // The message box takes over the room of the attachment panel when that is hidden.
    meMensagens->setMinimumHeight(vExibiListaAnexos ? 248 : 378);
    // A form used a second time still has its data set open, with the earlier recipients in it; it
    // is emptied then, and created only the first time.
    if (cdsDestinatarios->Active())
        cdsDestinatarios->EmptyDataSet();
    else
        cdsDestinatarios->CreateDataSet();
    Q_Remetente->Close();
    Q_Remetente->ParamByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->SetAsFloat(idProcesso);
    Q_Remetente->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
    Q_Remetente->Open();
    // With neither a process default nor an address for the user, the sender stays as it was, and
    // validarListaDeEmail refuses to send if that is blank.
    if (!Q_Remetente->IsEmpty()) {
        Q_Remetente->First();
        cmbRemetente->SetKeyValue(Q_Remetente->FieldByName(QStringLiteral("REMETENTE_DEFAULT"))->Value());
    }
    alimentarGridDestinatario(ListaEntidade);
    // The list is kept by pointer, not copied. alimentarListaNotificacoes reads it on sending to
    // reach each entity's tags.
    ListaEntidades = ListaEntidade;
}

// Adds one grid row per entity, ticked, whatever number of addresses it has. The LEFT JOIN yields
// a row even for an entity without addresses, so it still appears and can be given one by hand; an
// id that is not in the table yields nothing and is left out. A null list leaves the grid empty.
void TF_Notify::alimentarGridDestinatario(TListaObjetos<TEntidade> *ListaEntidade)
{
    if (!ListaEntidade)
        return;
    const QString tipoProcesso = TipoEmailProcesso();
    TQuery q(QStringLiteral("Q_Entidade"));
    q.SQL.SetText(QStringLiteral(
        "SELECT E.CODIGO_ENTIDADE, E.NOME, EE.EMAIL, NVL(EE.TIPO_MAIL, 'PE') AS TIPO_MAIL\n"
        "  FROM ERP_VEN.ENTIDADE E\n"
        "  LEFT JOIN ERP_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = E.ID_ENTIDADE\n"
        " WHERE E.ID_ENTIDADE = :ID_ENTIDADE\n"
        " ORDER BY EE.ID_ENTIDADE_EMAIL"));
    for (int i = 0; i < ListaEntidade->Count(); ++i) {
        const TEntidade *entidade = ListaEntidade->Objects(i);
        q.Close();
        q.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsLargeInt(entidade->idEntidade.toLongLong());
        q.Open();
        // The first query row creates the grid row and later ones only extend it. For process 1
        // and the addresses a (FI), b (PE), c (FI) the row starts with "a", skips b and ends as
        // "a;c". If b came first the row would start empty, then become "a", then "a;c".
        for (bool primeira = true; !q.Eof(); q.Next(), primeira = false) {
            const bool doTipo = !tipoProcesso.isEmpty() && q.FieldByName(QStringLiteral("TIPO_MAIL"))->AsString() == tipoProcesso;
            const QString email = q.FieldByName(QStringLiteral("EMAIL"))->AsString();
            if (primeira) {
                cdsDestinatarios->Append();
                cdsDestinatarios->FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(1);
                cdsDestinatarios->FieldByName(QStringLiteral("CODIGO_CLIENTE"))
                    ->SetAsString(q.FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsString());
                cdsDestinatarios->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->SetAsString(q.FieldByName(QStringLiteral("NOME"))->AsString());
                cdsDestinatarios->FieldByName(QStringLiteral("ID_ENTIDADE"))->SetAsVariant(entidade->idEntidade);
                cdsDestinatarios->FieldByName(QStringLiteral("EMAIL"))->SetAsString(doTipo ? email : QString());
                cdsDestinatarios->Post();
            } else if (doTipo) {
                TField *campo = cdsDestinatarios->FieldByName(QStringLiteral("EMAIL"));
                // Reopens the row posted for this same entity, which must still be the current
                // one; nothing in this loop may move the grid's data set.
                cdsDestinatarios->Edit();
                // The test for an empty field avoids a leading ";", which validarListaDeEmail
                // would read as an empty, invalid address.
                campo->SetAsString(campo->AsString().trimmed().isEmpty() ? email : campo->AsString() + QLatin1Char(';') + email);
                cdsDestinatarios->Post();
            }
        }
    }
    cdsDestinatarios->First();
}

void TF_Notify::btnEmailDestinatarioClick(TObject *)
{
    // Settles an edit still open in the grid before the row is tested and edited again.
    cdsDestinatarios->CheckBrowseMode();
    if (cdsDestinatarios->IsEmpty())
        return;
    // The row is in edit state while the picker is open, so both ways out must close it: Cancel
    // when nothing was chosen, Post when something was.
    cdsDestinatarios->Edit();
    const QString tipo = TipoEmailProcesso();
    const QString sql = QStringLiteral(
                            "SELECT EE.EMAIL AS \"Email\", %1 AS \"Tipo de Email\"\n"
                            "  FROM ERP_VEN.ENTIDADE_EMAIL EE\n"
                            "  JOIN ERP_VEN.ENTIDADE E ON E.ID_ENTIDADE = EE.ID_ENTIDADE\n"
                            " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE\n"
                            "   AND EE.TIPO_MAIL <> :TIPO_MAIL\n"
                            " ORDER BY EE.ID_ENTIDADE_EMAIL")
                            .arg(QLatin1String(kDescricaoTipoSql));
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        sql, 1, 2, 3, pgWordSearch,
        {{QStringLiteral("CODIGO_ENTIDADE"), cdsDestinatarios->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsInteger()},
         {QStringLiteral("TIPO_MAIL"), tipo.isEmpty() ? QStringLiteral("TODOS") : tipo}});
    if (escolhido.isNull()) {
        cdsDestinatarios->Cancel();
        return;
    }
    TField *campo = cdsDestinatarios->FieldByName(QStringLiteral("EMAIL"));
    campo->SetAsString(campo->AsString().trimmed().isEmpty() ? escolhido.toString()
                                                             : campo->AsString() + QLatin1Char(';') + escolhido.toString());
    cdsDestinatarios->Post();
}

void TF_Notify::btnLocalizarAssuntoClick(TObject *)
{
    // The picker hands back a single value, the id of the chosen text, so subject and message are
    // fetched afterwards by that id, under the same process condition.
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT ID_AUTO_TEXTO AS \"Código\", ASSUNTO AS \"Assunto\", MENSAGEM AS \"Mensagem\"\n"
                       "  FROM ERP.AUTO_TEXTO\n"
                       " WHERE ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO_NOTIFICACAO\n"
                       " ORDER BY ID_AUTO_TEXTO"),
        1, 2, 3, pgWordSearch, {{QStringLiteral("ID_PROCESSO_NOTIFICACAO"), idProcesso}});
    if (escolhido.isNull())
        return;
    const QString condicao = QStringLiteral("id_processo_notificacao = :ID_PROCESSO_NOTIFICACAO");
    const QVariantMap parametros{{QStringLiteral("ID_PROCESSO_NOTIFICACAO"), idProcesso}};
    const QVariant assunto = RetornaCampo(QStringLiteral("erp.auto_texto"), QStringLiteral("assunto"),
                                          QStringLiteral("id_auto_texto"), escolhido, condicao, parametros);
    const QVariant mensagem = RetornaCampo(QStringLiteral("erp.auto_texto"), QStringLiteral("mensagem"),
                                           QStringLiteral("id_auto_texto"), escolhido, condicao, parametros);
    // The subject is replaced but the message is added below what is already written. Picking two
    // texts in turn leaves the second one's subject and both messages.
    edtAssunto->SetText(assunto.toString());
    meMensagens->Lines->Add(mensagem.toString());
}

// ---- attachments --------------------------------------------------------------------------------

qint64 TF_Notify::TamanhoArquivoBytes(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    // -1 tells a missing file from an empty one, which gives 0.
    return info.exists() ? info.size() : -1;
}

QString TF_Notify::getTamanhoArquivoFormatado(const QString &Caminho) const
{
    const qint64 s = TamanhoArquivoBytes(Caminho);
    // The comparisons are strict, so a size exactly on a limit stays in the smaller unit: 1024 is
    // shown in bytes, while 1536 is over 1024 and becomes 1536 / 1024 = 1.5 in Kb. The order from
    // large to small matters, since a big file passes all three tests.
    if (s > 1073741824)
        return FormatFloat(QStringLiteral("#.## Gb"), double(s) / 1073741824);
    if (s > 1048576)
        return FormatFloat(QStringLiteral("#.## Mb"), double(s) / 1048576);
    if (s > 1024)
        return FormatFloat(QStringLiteral("#.## Kb"), double(s) / 1024);
    return FormatFloat(QStringLiteral("#.## bytes"), double(s));
}

// Attachments are told apart by file name alone, so a second file of the same name is refused even
// from another folder. That keeps the name usable as the key by which the tree's lines are removed
// and opened. An idEntidade of 0 sends the file to every recipient, any other value only to that
// entity.
bool TF_Notify::adicionarAnexo(const TAnexo *anexo, double idEntidade)
{
    if (!listaAnexos)
        listaAnexos = new TListaObjetos<TAnexo>();
    const QString nome = anexo->nomeArquivo.toString();
    if (listaAnexos->IndexOf(nome) >= 0) {
        MessageDlg(QStringLiteral("ATENÇÃO: O Arquivo \" ") + nome + QStringLiteral("\" já foi anexado. Por favor verifique."),
                   mtWarning, {mbOK}, 0);
        return false;
    }
    // A copy is stored because the caller's object may be short-lived; btnAnexarArquivoClick
    // passes a local variable.
    auto *copia = new TAnexo(*anexo);
    copia->idEntidade = idEntidade;
    listaAnexos->AddObject(nome, copia);
    return true;
}

// A name that is not in the list is ignored. The tree is left alone; btnRemoverAnexoClick removes
// the line itself.
void TF_Notify::removerAnexo(const QString &arquivo)
{
    if (!listaAnexos)
        return;
    const int i = listaAnexos->IndexOf(arquivo);
    if (i >= 0)
        listaAnexos->Delete(i);
}

void TF_Notify::AdicionaLinhaAnexo(const TAnexo *anexo)
{
    new QTreeWidgetItem(lvAnexos, {anexo->nomeArquivo.toString(), anexo->tamanhoArquivo.toString()});
}

void TF_Notify::btnAnexarArquivoClick(TObject *)
{
    if (!opdCaminhoDocumento->Execute() || !QFileInfo::exists(opdCaminhoDocumento->FileName))
        return;
    const QString caminho = opdCaminhoDocumento->FileName;
    TAnexo anexo;
    anexo.nomeArquivo = QFileInfo(caminho).fileName();
    anexo.caminhoArquivo = caminho;
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
    // The line appears only if the list accepted the file, which keeps tree and list in step after
    // a duplicate.
    if (adicionarAnexo(&anexo, 0))
        AdicionaLinhaAnexo(&anexo);
}

void TF_Notify::btnRemoverAnexoClick(TObject *)
{
    QTreeWidgetItem *linha = lvAnexos->currentItem();
    // Qt can have a current item that is not selected; nothing is removed unless the user sees the
    // line marked.
    if (!linha || !linha->isSelected())
        return;
    // The name is taken first, since the text is gone once the item is deleted. Deleting a
    // QTreeWidgetItem also takes it out of the tree.
    const QString nome = linha->text(0);
    delete linha;
    removerAnexo(nome);
}

void TF_Notify::lvAnexosDblClick(TObject *)
{
    QTreeWidgetItem *linha = lvAnexos->currentItem();
    if (!linha || !listaAnexos)
        return;
    const TAnexo *anexo = listaAnexos->Find(linha->text(0));
    const QString caminho = anexo ? anexo->caminhoArquivo.toString().trimmed() : QString();
    if (!caminho.isEmpty())
        AbreArquivo(caminho);
}

// ---- selection ----------------------------------------------------------------------------------

void TF_Notify::MarcaLinhas(const std::function<int(int)> &novoValor)
{
    // Gives each row's SELECIONADO the result of novoValor for its old value, and posts only rows
    // where that differs. The pending edit is settled first so that a tick just made counts as the
    // old value.
    cdsDestinatarios->CheckBrowseMode();
    if (cdsDestinatarios->IsEmpty())
        return;
    // The loop moves the current row, so the place is remembered and restored at the end.
    const TBookmark atual = cdsDestinatarios->GetBookmark();
    cdsDestinatarios->DisableControls();
    // The destructor turns the controls back on even if Edit or Post throws, so the grid cannot be
    // left frozen. On the normal path it runs after GotoBookmark, so the grid wakes up on the
    // user's original row.
    struct Reativa {
        TDataSet *ds;
        ~Reativa() { ds->EnableControls(); }
    } reativa{cdsDestinatarios};
    TField *campo = cdsDestinatarios->FieldByName(QStringLiteral("SELECIONADO"));
    for (cdsDestinatarios->First(); !cdsDestinatarios->Eof(); cdsDestinatarios->Next()) {
        const int valor = campo->AsInteger();
        const int novo = novoValor(valor);
        if (novo != valor) {
            cdsDestinatarios->Edit();
            campo->SetAsInteger(novo);
            cdsDestinatarios->Post();
        }
    }
    cdsDestinatarios->GotoBookmark(atual);
}

void TF_Notify::b_SelecionarTodosClick(TObject *)
{
    MarcaLinhas([](int) { return 1; });
}

void TF_Notify::b_DesmarcarTodosClick(TObject *)
{
    MarcaLinhas([](int) { return 0; });
}

void TF_Notify::b_InverterSelecaoClick(TObject *)
{
    // Anything but 0 counts as ticked: 1, 0, 1 becomes 0, 1, 0.
    MarcaLinhas([](int valor) { return valor != 0 ? 0 : 1; });
}

bool TF_Notify::existeDestinatarioSelecionado() const
{
    if (!cdsDestinatarios->Active())
        return false;
    const TField *campo = cdsDestinatarios->FieldByName(QStringLiteral("SELECIONADO"));
    // Values are read by row number instead of moving through the data set, so the grid's current
    // row stays put and the method can be const.
    for (int linha = 0, n = cdsDestinatarios->RecordCount(); linha < n; ++linha)
        if (cdsDestinatarios->ValueAt(linha, campo).toInt() == 1)
            return true;
    return false;
}

// ---- sending ------------------------------------------------------------------------------------

void TF_Notify::btnEnviarClick(TObject *)
{
    if (MessageDlg(QStringLiteral("Deseja Enviar as Notificações?"), mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    // An edit still open in the grid, such as the last tick or address typed, must be in the data
    // set before rows are counted and read.
    cdsDestinatarios->CheckBrowseMode();
    if (!existeDestinatarioSelecionado()) {
        MessageDlg(QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."), mtWarning,
                   {mbOK}, 0);
        return;
    }
    // Decides whether the dialog closes at the end. It follows the check alone, not the result of
    // notificar, which reports its own failures one by one.
    bool validou = false;
    try {
        if (!listaNotificacoes)
            listaNotificacoes = new TListaObjetos<TNotificacoes>();
        alimentarListaNotificacoes();
        validou = validarListaDeEmail(listaNotificacoes);
        if (validou) {
            // Runs only after the whole list has passed the check, so no malformed address is
            // learned, and before the texts are written.
            gravarEmailsEntidade(listaNotificacoes);
            if (notificar(listaNotificacoes))
                MessageDlg(QStringLiteral("Notificações Geradas com Sucesso!"), mtWarning, {mbOK}, 0);
        }
    } catch (const EAbort &) {
        // Caught ahead of the general handler so that an abort passes on without an error message.
        throw;
    } catch (const std::exception &e) {
        delete listaNotificacoes;
        listaNotificacoes = nullptr;
        MessageDlg(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()), mtWarning, {mbOK}, 0);
        return;
    }
    // The list lives for one click. After a failed check the next click builds it again from the
    // grid, with the user's corrections.
    delete listaNotificacoes;
    listaNotificacoes = nullptr;
    // A failed check keeps the dialog open, with what the user typed.
    if (validou)
        B_Sair->Click();
}

void TF_Notify::alimentarListaNotificacoes()
{
    const QString remetente = cmbRemetente->KeyValue().toString();
    QString mensagem = meMensagens->Text();
    // Line ends are stored as CR LF: "a", line feed, "b" becomes "a", CR, LF, "b". This expects
    // bare line feeds from the memo, as a text already holding CR LF would get a second CR.
    mensagem.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    for (cdsDestinatarios->First(); !cdsDestinatarios->Eof(); cdsDestinatarios->Next()) {
        if (cdsDestinatarios->FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() != 1)
            continue;
        notificacoes = new TNotificacoes;
        notificacoes->assunto = edtAssunto->Text();
        notificacoes->mensagem = mensagem;
        notificacoes->remetente = remetente;
        // May hold several addresses joined by ";". They stay together in one notification, so one
        // row is stored per entity and not per address.
        notificacoes->destinatario = cdsDestinatarios->FieldByName(QStringLiteral("EMAIL"))->AsString();
        notificacoes->tabela = vTabela;
        notificacoes->chave = cdsDestinatarios->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
        notificacoes->nome = cdsDestinatarios->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
        notificacoes->idProcesso = idProcesso;
        notificacoes->codigoEmpresa = codigoEmpresa;
        // Every notification lists the same TAnexo objects, which belong to listaAnexos. Without
        // this line each list would free them, and the second one would free them again.
        notificacoes->ListaAnexos.OwnsObjects = false;
        if (listaAnexos)
            for (int i = 0; i < listaAnexos->Count(); ++i)
                notificacoes->ListaAnexos.AddObject(listaAnexos->Strings(i), listaAnexos->Objects(i));
        const QString chave = notificacoes->chave.toString();
        // Works only if the caller keyed its entity list by the text of the entity id. When
        // nothing is found the notification keeps its own entity, without the caller's tags.
        if (ListaEntidades)
            if (TEntidade *entidade = ListaEntidades->Find(chave))
                notificacoes->UsaEntidade(entidade);
        listaNotificacoes->AddObject(chave, notificacoes);
    }
    cdsDestinatarios->First();
}

// Stops at the first problem and shows one message naming the recipient by key and name, as in "12
// - Nome!". Nothing has been written to the database by then, so the user can correct and send
// again.
bool TF_Notify::validarListaDeEmail(TListaObjetos<TNotificacoes> *pListaNotificacoes)
{
    for (int i = 0; i < pListaNotificacoes->Count(); ++i) {
        const TNotificacoes *n = pListaNotificacoes->Objects(i);
        const QString entidade = n->chave.toString() + QStringLiteral(" - ") + n->nome.toString() + QLatin1Char('!');
        // Returns false so that a failed test can show its message and end the check in one
        // statement.
        const auto aviso = [&](const QString &texto) {
            MessageDlg(texto + entidade, mtWarning, {mbOK}, 0);
            return false;
        };
        if (n->mensagem.toString().trimmed().isEmpty())
            return aviso(QStringLiteral("É Necessário Informar uma Mensagem para a Entidade: "));
        if (n->remetente.toString().trimmed().isEmpty())
            return aviso(QStringLiteral("É Necessário Informar o Remetente para a Entidade: "));
        if (n->assunto.toString().trimmed().isEmpty())
            return aviso(QStringLiteral("É Necessário Informar o Assunto para a Entidade: "));
        // Tested before the split, because an empty text splits into one empty piece and would be
        // reported as invalid instead of missing. For the same reason a list ending in ";" is
        // refused: the piece after it is empty and fails the length test.
        if (n->destinatario.toString().trimmed().isEmpty())
            return aviso(QStringLiteral("É Necessário informar o Email para a Entidade: "));
        // Each piece before a ";" and what follows the last one, untrimmed.
        for (const QString &email : n->destinatario.toString().trimmed().split(QLatin1Char(';')))
            if (!EmailValido(email))
                return aviso(QStringLiteral("Email Inválido para a Entidade: "));
    }
    return true;
}

void TF_Notify::gravarEmailsEntidade(TListaObjetos<TNotificacoes> *pListaNotificacoes)
{
    // The type is part of the lookup, so an address known only under another type is stored again
    // under this one. For a process with its own type, alimentarGridDestinatario then offers it
    // the next time.
    const QString tipo = TipoEmailAprendido();
    TQuery existe(QStringLiteral("Q_ExisteEmail"));
    existe.SQL.SetText(QStringLiteral(
        "SELECT 1 FROM ERP_VEN.ENTIDADE_EMAIL\n"
        " WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = :TIPO_MAIL AND UPPER(EMAIL) = UPPER(:EMAIL)"));
    TQuery insere(QStringLiteral("Q_InsereEmail"));
    insere.SQL.SetText(QStringLiteral(
        "INSERT INTO ERP_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)\n"
        "VALUES (:ID_ENTIDADE_EMAIL, :ID_ENTIDADE, :TIPO_MAIL, :EMAIL)"));
    for (int i = 0; i < pListaNotificacoes->Count(); ++i) {
        const TNotificacoes *n = pListaNotificacoes->Objects(i);
        // Pieces are trimmed and empty ones skipped, so the extra ";" and any spaces around an
        // address do no harm; line breaks pasted into the field are removed first.
        QString destinatario = n->destinatario.toString().trimmed() + QLatin1Char(';');
        destinatario.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        for (const QString &peca : destinatario.split(QLatin1Char(';'))) {
            const QString email = peca.trimmed();
            if (email.isEmpty())
                continue;
            // The block covers a single address, so a failure loses that one and the loop goes on
            // with the next.
            try {
                existe.Close();
                existe.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsLargeInt(n->chave.toLongLong());
                existe.ParamByName(QStringLiteral("TIPO_MAIL"))->SetAsString(tipo);
                existe.ParamByName(QStringLiteral("EMAIL"))->SetAsString(email);
                existe.Open();
                // The comparison ignores letter case, and new addresses are stored in lower case.
                // An address repeated in the same sending is found here the second time, because
                // each insert is committed before the next lookup.
                if (!existe.IsEmpty())
                    continue;
                TTransactionScope escopo(Base());
                insere.ParamByName(QStringLiteral("ID_ENTIDADE_EMAIL"))
                    ->SetAsLargeInt(ProximoSequencial(QStringLiteral("ERP_VEN.SQ_ENTIDADE_EMAIL")));
                insere.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsLargeInt(n->chave.toLongLong());
                insere.ParamByName(QStringLiteral("TIPO_MAIL"))->SetAsString(tipo);
                insere.ParamByName(QStringLiteral("EMAIL"))->SetAsString(email.toLower());
                insere.ExecSQL();
                escopo.Commit();
            } catch (const std::exception &) {
                // Learning an address never stops the sending.
            }
        }
    }
}

// Replaces each tag's variable by its value, whatever the letter case: with "<NUM>" set to 15,
// "Pedido <num>" becomes "Pedido 15". Tags are applied in list order on the result so far, so a
// value that contains a later variable is expanded too.
QString TF_Notify::SubstituiVariavelMensagem(const TListaObjetos<TTag> *ListaTags, const QString &mensagemOriginal)
{
    QString texto = mensagemOriginal;
    if (!ListaTags)
        return texto;
    for (int i = 0; i < ListaTags->Count(); ++i) {
        const TTag *tag = ListaTags->Objects(i);
        const QString variavel = tag->variavel.toString();
        // Replacing an empty text in a QString would insert the value between all the characters,
        // so a tag without a name is passed over.
        if (!variavel.isEmpty())
            texto.replace(variavel, tag->valor.toString(), Qt::CaseInsensitive);
    }
    return texto;
}

// Writes each notification with its attachments in a transaction of its own. A failure is shown
// and the loop goes on, so the others are still stored; the result is true only if none failed.
bool TF_Notify::notificar(TListaObjetos<TNotificacoes> *pListaNotificacoes)
{
    TQuery qNotificacao(QStringLiteral("Q_Notificacao"));
    qNotificacao.SQL.SetText(QStringLiteral(
        "INSERT INTO ERP.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO,\n"
        "                             REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)\n"
        "VALUES (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, CAST(CLOCK_TIMESTAMP() AS TIMESTAMP(0)), :USUARIO_CRIACAO, 'E',\n"
        "        :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE, :CODIGO_EMPRESA)"));
    TQuery qAnexo(QStringLiteral("Q_NotificacaoAnexo"));
    qAnexo.SQL.SetText(QStringLiteral(
        "INSERT INTO ERP.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)\n"
        "VALUES (:ID_NOTIFICACAO_ANEXO, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)"));
    const QString usuario = UsuarioAtual().trimmed();

    bool todas = true;
    for (int i = 0; i < pListaNotificacoes->Count(); ++i) {
        TNotificacoes *n = pListaNotificacoes->Objects(i);
        const TEntidade *entidade = n->Entidade;
        // The ids arrive as variants and are rounded to whole numbers so that they compare
        // exactly. A missing entity counts as 0.
        const qint64 idEntidade = entidade ? qRound64(entidade->idEntidade.toDouble()) : 0;
        // The files of this recipient: those for every recipient and those for its entity.
        QList<const TAnexo *> anexos;
        QStringList nomes;
        for (int a = 0; a < n->ListaAnexos.Count(); ++a) {
            const TAnexo *anexo = n->ListaAnexos.Objects(a);
            const qint64 para = qRound64(anexo->idEntidade.toDouble());
            // With files marked 0, 12 and 30, the recipient with entity 12 gets the first two.
            if (para == 0 || para == idEntidade) {
                anexos.append(anexo);
                nomes.append(anexo->nomeArquivo.toString());
            }
        }
        // Must come before the substitution below, which puts this value into the text; two files
        // read as "a.pdf; b.pdf". An entity without the tag is left as it is. The entity is the
        // caller's own, so the value stays in its tag afterwards.
        if (entidade && entidade->ListaTags)
            if (TTag *lista = entidade->ListaTags->Find(QStringLiteral("<LISTA_ANEXO>")))
                lista->valor = nomes.join(QStringLiteral("; "));
        const TListaObjetos<TTag> *tags = entidade ? entidade->ListaTags.get() : nullptr;
        // The results replace the notification's own texts, and those are what the insert binds.
        // Each recipient can get a different text, as the tags belong to its entity.
        n->mensagem = SubstituiVariavelMensagem(tags, n->mensagem.toString());
        n->assunto = SubstituiVariavelMensagem(tags, n->assunto.toString());

        // Says which step failed. It is changed once the notification row is in, so an error in
        // the attachment loop is announced as an attachment error.
        QString falha = QStringLiteral("Erro ao gerar Notificação. Erro: ");
        try {
            TTransactionScope escopo(Base());
            // The id is drawn before the insert because the attachment rows need it as well.
            const qint64 id = ProximoSequencial(QStringLiteral("ERP.SQ_NOTIFICACAO"));
            qNotificacao.ParamByName(QStringLiteral("ID_NOTIFICACAO"))->SetAsLargeInt(id);
            qNotificacao.ParamByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->SetAsLargeInt(qRound64(n->idProcesso.toDouble()));
            qNotificacao.ParamByName(QStringLiteral("USUARIO_CRIACAO"))->SetAsString(usuario);
            qNotificacao.ParamByName(QStringLiteral("REMETENTE"))->SetAsString(n->remetente.toString());
            qNotificacao.ParamByName(QStringLiteral("DESTINATARIO"))->SetAsString(n->destinatario.toString());
            qNotificacao.ParamByName(QStringLiteral("ASSUNTO"))->SetAsString(n->assunto.toString());
            qNotificacao.ParamByName(QStringLiteral("MENSAGEM"))->SetAsString(n->mensagem.toString());
            qNotificacao.ParamByName(QStringLiteral("TABELA"))->SetAsString(n->tabela.toString());
            qNotificacao.ParamByName(QStringLiteral("CHAVE"))->SetAsString(n->chave.toString());
            qNotificacao.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(qRound64(n->codigoEmpresa.toDouble()));
            qNotificacao.ExecSQL();
            falha = QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ");
            for (const TAnexo *anexo : anexos) {
                qAnexo.ParamByName(QStringLiteral("ID_NOTIFICACAO_ANEXO"))
                    ->SetAsLargeInt(ProximoSequencial(QStringLiteral("ERP.SQ_NOTIFICACAO_ANEXO")));
                qAnexo.ParamByName(QStringLiteral("ID_NOTIFICACAO"))->SetAsLargeInt(id);
                // The file is read at sending time, not when it was attached, so its present
                // content is stored. If it has been moved or deleted, LeArquivo throws and the
                // commit below is not reached.
                qAnexo.ParamByName(QStringLiteral("ANEXO"))->SetAsBytes(LeArquivo(anexo->caminhoArquivo.toString()));
                qAnexo.ParamByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(anexo->nomeArquivo.toString());
                qAnexo.ExecSQL();
            }
            // One commit for the notification and all its files, placed after the last of them, so
            // a notification is not committed with part of its attachments.
            escopo.Commit();
        } catch (const std::exception &e) {
            todas = false;
            MessageDlg(falha + QString::fromUtf8(e.what()), mtError, {mbOK}, 0);
        }
    }
    return todas;
}
