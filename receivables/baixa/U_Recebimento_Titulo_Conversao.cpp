#include "U_Recebimento_Titulo_Conversao.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_ERP_Consultas.h"
#include "U_PesquisaGlobal5.h"

#include <QHBoxLayout>
#include <QLocale>

#include <QFormLayout>
#include <QTableWidget>

using namespace receivables::baixa;

namespace {
TDatabase *Banco() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }

QTableWidget *Grade(QWidget *pai, const QString &nome)
{
    auto *g = new QTableWidget(pai);
    g->setObjectName(nome);
    g->setColumnCount(6);
    g->setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Chave"), QStringLiteral("Espécie"),
                                  QStringLiteral("Número Titulo"), QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    AjustaLarguraTitulos(g);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

void Linha(QTableWidget *g, const QStringList &valores)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < valores.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(valores[c]));
}

QString Valor(qint64 centavos) { return FormatFloat(QStringLiteral(",0.00"), double(centavos) / 100.0); }
}  // namespace

namespace {
// The name of a code: the table, the name column and the code column of each field.
struct Descricao {
    const char *sql;  // :C is the code
    bool texto;       // the code is text (species codes)
};
QString Nome(const Descricao &d, const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        return {};
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(d.sql));
    if (d.texto)
        q.ParamByName(QStringLiteral("C"))->SetAsString(codigo.trimmed());
    else
        q.ParamByName(QStringLiteral("C"))->SetAsLargeInt(codigo.trimmed().toLongLong());
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields.Fields(0)->AsString();
}
QString Numero(double v, int casas = 2)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}
double LeNumero(TEdit *e, bool &ok)
{
    QString v = e->Text().trimmed();
    if (v.isEmpty()) {
        ok = true;
        return 0;
    }
    v.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return v.toDouble(&ok);
}
}  // namespace

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
    SetCaption(QStringLiteral("Detalhes Recebimento"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    auto linha = [&](const QString &rotulo, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr) {
        auto *h = new QHBoxLayout;
        for (QWidget *w : {a, b, c})
            if (w)
                h->addWidget(w);
        auto *l = new TLabel(painel, QString(), rotulo);
        f->addRow(l, h);
        return l;
    };
    auto codigo = [&](const char *rotulo, const char *nome, const char *botao, TEdit *&e, TSpeedButton *&b, TLabel *&d) {
        e = new TEdit(painel, QString::fromLatin1(nome));
        b = new TSpeedButton(painel, QString::fromLatin1(botao), QStringLiteral("..."));
        d = new TLabel(painel, QStringLiteral("L_") + QString::fromLatin1(nome));
        e->SetLookupButton(b);  // F3
        return linha(QString::fromUtf8(rotulo), e, b, d);
    };
    L_Chave = new TLabel(painel, QStringLiteral("L_Chave"));
    linha(QStringLiteral("Chave"), L_Chave);
    codigo("Local", "DBEdit_Local", "b_Local", DBEdit_Local, b_Local, L_Local);
    codigo("Empresa", "DBEdit_Empresa", "b_empresa", DBEdit_Empresa, b_empresa, L_Empresa);
    DBEdit_Numero = new TEdit(painel, QStringLiteral("DBEdit_Numero"));
    linha(QStringLiteral("Número"), DBEdit_Numero);
    L_Cliente = new TLabel(painel, QStringLiteral("L_Cliente"));
    linha(QStringLiteral("Cliente"), L_Cliente);
    codigo("Espécie", "DBEdit_Especie", "B_Especie", DBEdit_Especie, B_Especie, L_Especie);
    Label_Empenho = codigo("Empenho", "DBEdit_Empenho", "b_empenho", DBEdit_Empenho, b_empenho, L_Empenho);
    codigo("Agente", "DBEdit_Agente", "b_representante", DBEdit_Agente, b_representante, L_Agente);
    codigo("Espécie Cobrança", "DBEdit_EspecieCobranca", "b_Especie_Cobranca", DBEdit_EspecieCobranca, b_Especie_Cobranca,
           L_EspecieCobranca);
    codigo("Banco", "DBEdit_Banco", "b_banco", DBEdit_Banco, b_banco, L_Banco);
    DBDateEdit_Emissao = new TDateEdit(painel, QStringLiteral("DBDateEdit_Emissao"));
    linha(QStringLiteral("Emissão"), DBDateEdit_Emissao);
    DBDateEdit_VencimentoOriginal = new TDateEdit(painel, QStringLiteral("DBDateEdit_VencimentoOriginal"));
    linha(QStringLiteral("Vencimento Original"), DBDateEdit_VencimentoOriginal);
    DBDateEdit_Vencimento = new TDateEdit(painel, QStringLiteral("DBDateEdit_Vencimento"));
    linha(QStringLiteral("Vencimento"), DBDateEdit_Vencimento);
    codigo("Moeda", "DBEdit_Indice", "b_indice", DBEdit_Indice, b_indice, L_Indice);
    DBEdit_Valor = new TEdit(painel, QStringLiteral("DBEdit_Valor"));
    linha(QStringLiteral("Valor"), DBEdit_Valor);
    DBEdit_Multa = new TEdit(painel, QStringLiteral("DBEdit_Multa"));
    linha(QStringLiteral("Multa"), DBEdit_Multa);
    DBEdit_Mora = new TEdit(painel, QStringLiteral("DBEdit_Mora"));
    linha(QStringLiteral("Mora Diária"), DBEdit_Mora);
    DBEdit_Desconto = new TEdit(painel, QStringLiteral("DBEdit_Desconto"));
    DBDateEdit_DataDesconto = new TDateEdit(painel, QStringLiteral("DBDateEdit_DataDesconto"));
    linha(QStringLiteral("Desconto"), DBEdit_Desconto, new TLabel(painel, QString(), QStringLiteral("%  até")),
          DBDateEdit_DataDesconto);
    DBEdit_Despesas = new TEdit(painel, QStringLiteral("DBEdit_Despesas"));
    linha(QStringLiteral("Despesas"), DBEdit_Despesas);
    DBEdit_NumeroBanco = new TEdit(painel, QStringLiteral("DBEdit_NumeroBanco"));
    linha(QStringLiteral("Nº Título Banco"), DBEdit_NumeroBanco);
    DBEdit_Observacao = new TEdit(painel, QStringLiteral("DBEdit_Observacao"));
    DBEdit_Observacao->SetMaxLength(1024);
    linha(QStringLiteral("Observação"), DBEdit_Observacao);
    ClientLayout()->addWidget(painel, 1);
    OnShow = Handler(this, &TF_Recebimento_Titulo_Conversao_Detalhe::FormShow);

    for (TEdit *e : {DBEdit_Local, DBEdit_Empresa, DBEdit_Especie, DBEdit_Agente, DBEdit_Empenho, DBEdit_EspecieCobranca,
                     DBEdit_Banco, DBEdit_Indice})
        e->OnExit = [this, e](TObject *) { Descreve(e); };
    // Lookups: the chosen code goes into the field and its exit runs.
    auto pesquisa = [this](TEdit *e, TSpeedButton *b, std::function<QString()> sql, int resultado, bool busca) {
        b->OnClick = [this, e, sql, resultado, busca, b](TObject *) {
            if (b != b_representante)
                e->SetFocus();
            if (!F_PesquisaGlobal5)
                F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
            const QVariant v = F_PesquisaGlobal5->Open(sql(), resultado, 1, 1, busca ? pgWordSearch : pgSingle);
            if (v.isNull() || !v.isValid())
                return;
            e->SetText(v.toString());
            Descreve(e);
        };
    };
    const QString empresas = QStringLiteral("SELECT /*PRG# 8004*/ razao_social AS \"Empresa\", codigo_empresa AS \"Código\""
                                            " FROM erp_fis.empresa WHERE erp.permissao_empresa(codigo_empresa) = 1");
    pesquisa(DBEdit_Local, b_Local, [empresas] { return empresas; }, 2, true);
    pesquisa(DBEdit_Empresa, b_empresa, [empresas] { return empresas; }, 2, true);
    pesquisa(DBEdit_Especie, B_Especie, [] {
        return QStringLiteral("SELECT /*PRG# 8004*/ descricao AS \"Descrição\", codigo_especie AS \"Código\""
                              " FROM erp_fin.especie_titulo ORDER BY descricao");
    }, 2, false);
    pesquisa(DBEdit_Agente, b_representante, [] {
        return QStringLiteral("SELECT /*PRG# 8004*/ razao_social AS \"Razão Social\", codigo_representante AS \"Código\""
                              " FROM erp_fin.representante");
    }, 2, true);
    pesquisa(DBEdit_Empenho, b_empenho, [this] {
        QString sql = QStringLiteral("SELECT /*PRG# 8004*/ e.descricao AS \"Descrição\", e.codigo_empenho AS \"Código\""
                                     " FROM erp_ger.empenho e"
                                     " JOIN erp_ger.grupo_empenho g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho"
                                     " WHERE g.tipo IN ('R', 'I')");
        if (plano_contas_unificado == 1) {
            // Leaf ledger accounts of the row's company or of a company it is a branch of.
            const qint64 empresa = DBEdit_Empresa->Text().trimmed().toLongLong();
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM erp_fis.conta_contabil c WHERE c.conta = e.codigo_empenho"
                                  " AND erp_fis.pkg_conta_contabil__possui_filhos(c.codigo_conta_contabil) = 0"
                                  " AND (c.codigo_empresa = %1 OR c.codigo_empresa IN (SELECT f.codigo_empresa"
                                  " FROM erp_fis.filial f WHERE f.codigo_empresa_filial = %1)))").arg(empresa);
        }
        return sql + QStringLiteral(" ORDER BY 2");
    }, 2, true);
    pesquisa(DBEdit_EspecieCobranca, b_Especie_Cobranca, [] {
        return QStringLiteral("SELECT /*PRG# 8004*/ id_especie_cobranca AS \"Código\", descricao AS \"Descrição\""
                              " FROM erp_fin.especie_cobranca");
    }, 1, true);
    pesquisa(DBEdit_Banco, b_banco, [] {
        return QStringLiteral("SELECT /*PRG# 8004*/ nome AS \"Nome\", codigo_banco AS \"Código\" FROM erp_fin.banco");
    }, 2, true);
    pesquisa(DBEdit_Indice, b_indice, [] {
        return QStringLiteral("SELECT /*PRG# 8004*/ descricao AS \"Descricao\", codigo_indice AS \"Código\" FROM erp_fin.indice");
    }, 2, false);
    // Dates: the original due date of a new title is also its due date; the discount date only with a discount.
    DBDateEdit_VencimentoOriginal->OnExit = [this](TObject *) {
        if (titulo.chave == 0 && !DBDateEdit_VencimentoOriginal->IsEmpty()) {
            DBDateEdit_Vencimento->SetDate(DBDateEdit_VencimentoOriginal->Date());
            DBDateEdit_Vencimento->SetEnabled(false);
        }
    };
    DBEdit_Desconto->OnEnter = [this](TObject *) { DBDateEdit_DataDesconto->SetEnabled(true); };
    DBDateEdit_DataDesconto->OnEnter = [this](TObject *) {
        bool ok = false;
        if (LeNumero(DBEdit_Desconto, ok) == 0) {
            DBDateEdit_DataDesconto->Clear();
            DBDateEdit_DataDesconto->SetEnabled(false);
        }
    };
}

void TF_Recebimento_Titulo_Conversao_Detalhe::Descreve(TEdit *campo)
{
    static const Descricao empresa{"SELECT razao_social FROM erp_fis.empresa WHERE codigo_empresa = :C", false};
    const QString codigo = campo->Text();
    if (campo == DBEdit_Local)
        L_Local->SetCaption(Nome(empresa, codigo));
    else if (campo == DBEdit_Empresa)
        L_Empresa->SetCaption(Nome(empresa, codigo));
    else if (campo == DBEdit_Especie)
        L_Especie->SetCaption(Nome({"SELECT descricao FROM erp_fin.especie_titulo WHERE codigo_especie = :C", true}, codigo));
    else if (campo == DBEdit_Agente)
        L_Agente->SetCaption(Nome({"SELECT razao_social FROM erp_fin.representante WHERE codigo_representante = :C", false}, codigo));
    else if (campo == DBEdit_Empenho)
        L_Empenho->SetCaption(Nome({"SELECT descricao FROM erp_ger.empenho WHERE codigo_empenho = :C", false}, codigo));
    else if (campo == DBEdit_EspecieCobranca)
        L_EspecieCobranca->SetCaption(Nome({"SELECT descricao FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = :C", false}, codigo));
    else if (campo == DBEdit_Banco)
        L_Banco->SetCaption(Nome({"SELECT nome FROM erp_fin.banco WHERE codigo_banco = :C", false}, codigo));
    else if (campo == DBEdit_Indice)
        L_Indice->SetCaption(Nome({"SELECT descricao FROM erp_fin.indice WHERE codigo_indice = :C", false}, codigo));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow(TObject *)
{
    plano_contas_unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    Label_Empenho->SetCaption(plano_contas_unificado != 0 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    auto n = [](qint64 v) { return v ? QString::number(v) : QString(); };
    L_Chave->SetCaption(n(titulo.chave));
    DBEdit_Numero->SetText(titulo.numeroTitulo);
    if (titulo.vencimento.isValid())
        DBDateEdit_Vencimento->SetDate(QDateToDateTime(titulo.vencimento));
    DBDateEdit_Vencimento->SetEnabled(true);
    if (titulo.vencimentoOriginal.isValid())
        DBDateEdit_VencimentoOriginal->SetDate(QDateToDateTime(titulo.vencimentoOriginal));
    if (titulo.emissao.isValid())
        DBDateEdit_Emissao->SetDate(QDateToDateTime(titulo.emissao));
    if (titulo.dataDesconto.isValid())
        DBDateEdit_DataDesconto->SetDate(QDateToDateTime(titulo.dataDesconto));
    DBEdit_Valor->SetText(Valor(titulo.valor));
    DBEdit_Local->SetText(n(titulo.codigoEmpresaLocal ? titulo.codigoEmpresaLocal : titulo.codigoEmpresa));
    DBEdit_Empresa->SetText(n(titulo.codigoEmpresa));
    DBEdit_Especie->SetText(Nome({"SELECT codigo_especie FROM erp_fin.especie_titulo WHERE sequencial_especie_titulo = :C", false},
                                 n(titulo.sequencialEspecieTitulo)));
    DBEdit_Agente->SetText(n(titulo.codigoRepresentante));
    DBEdit_Empenho->SetText(n(titulo.codigoEmpenho));
    DBEdit_EspecieCobranca->SetText(n(titulo.idEspecieCobranca));
    DBEdit_Banco->SetText(n(titulo.codigoBanco));
    DBEdit_Indice->SetText(n(titulo.codigoIndice));
    DBEdit_Multa->SetText(Valor(titulo.multa));
    DBEdit_Mora->SetText(Numero(titulo.moraDiaria, 4));
    DBEdit_Desconto->SetText(Numero(titulo.desconto));
    DBEdit_Despesas->SetText(Valor(titulo.despesas));
    DBEdit_NumeroBanco->SetText(titulo.numeroTituloBanco);
    DBEdit_Observacao->SetText(titulo.observacao);
    L_Cliente->SetCaption(QString::number(titulo.codigoCliente) + QStringLiteral(" - ")
                          + Nome({"SELECT razao_social FROM erp_fin.cliente WHERE codigo_cliente = :C", false},
                                 QString::number(titulo.codigoCliente)));
    for (TEdit *e : {DBEdit_Local, DBEdit_Empresa, DBEdit_Especie, DBEdit_Agente, DBEdit_Empenho, DBEdit_EspecieCobranca,
                     DBEdit_Banco, DBEdit_Indice})
        Descreve(e);
    DBEdit_Local->SetFocus();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::B_OKClick(TObject *Sender)
{
    bool ok = false;
    const double valor = LeNumero(DBEdit_Valor, ok);
    if (!ok || valor < 0) {
        MessageDlg(QStringLiteral("Valor inválido !"), mtError, {mbOK});
        Abort();
    }
    const QDate venc = DateTimeToQDate(DBDateEdit_Vencimento->Date());
    if (!venc.isValid()) {
        MessageDlg(QStringLiteral("Informe o Vencimento !"), mtError, {mbOK});
        Abort();
    }
    double multa = 0, mora = 0, desconto = 0, despesas = 0;
    for (auto [e, v] : std::initializer_list<std::pair<TEdit *, double *>>{
             {DBEdit_Multa, &multa}, {DBEdit_Mora, &mora}, {DBEdit_Desconto, &desconto}, {DBEdit_Despesas, &despesas}}) {
        *v = LeNumero(e, ok);
        if (!ok || *v < 0) {
            e->SetFocus();
            MessageDlg(QStringLiteral("Valor inválido !"), mtError, {mbOK});
            Abort();
        }
    }
    const qint64 empresa = DBEdit_Empresa->Text().trimmed().toLongLong();
    const qint64 empenho = DBEdit_Empenho->Text().trimmed().toLongLong();
    if (empenho != 0) {
        // The commitment of a group of revenues or non-operating items; with a unified chart, an
        // active financial leaf ledger account of the company or its head company.
        TQuery g;
        g.SQL.SetText(QStringLiteral("SELECT e.ativo, e.tipo_empenho_financeiro, g.tipo FROM erp_ger.empenho e"
                                     " LEFT JOIN erp_ger.grupo_empenho g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho"
                                     " WHERE e.codigo_empenho = :E"));
        g.ParamByName(QStringLiteral("E"))->SetAsLargeInt(empenho);
        g.Open();
        const QString tipo = g.IsEmpty() ? QString() : g.FieldByName(QStringLiteral("TIPO"))->AsString().trimmed();
        if (tipo != QLatin1String("R") && tipo != QLatin1String("I")) {
            MessageDlg(plano_contas_unificado != 0
                           ? QStringLiteral("A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                           : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"),
                       mtError, {mbOK});
            Abort();
        }
        if (plano_contas_unificado == 1) {
            TQuery c;
            c.SQL.SetText(QStringLiteral(
                "SELECT 1 FROM erp_fis.conta_contabil c WHERE c.conta = :E"
                " AND erp_fis.pkg_conta_contabil__possui_filhos(c.codigo_conta_contabil) = 0"
                " AND (c.codigo_empresa = :EMPRESA OR c.codigo_empresa IN"
                "  (SELECT f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :EMPRESA2))"));
            c.ParamByName(QStringLiteral("E"))->SetAsLargeInt(empenho);
            c.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
            c.ParamByName(QStringLiteral("EMPRESA2"))->SetAsLargeInt(empresa);
            c.Open();
            if (c.IsEmpty() || g.FieldByName(QStringLiteral("ATIVO"))->AsInteger() != 1
                || g.FieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO"))->AsInteger() != 1) {
                MessageDlg(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                                          "É necessário configurá-la no cadastro de Plano de Contas! "),
                           mtError, {mbOK});
                Abort();
            }
        }
    }
    titulo.numeroTitulo = DBEdit_Numero->Text().trimmed();
    titulo.vencimento = venc;
    titulo.vencimentoOriginal = DBDateEdit_VencimentoOriginal->IsEmpty() ? venc
                                                                          : DateTimeToQDate(DBDateEdit_VencimentoOriginal->Date());
    titulo.emissao = DBDateEdit_Emissao->IsEmpty() ? titulo.emissao : DateTimeToQDate(DBDateEdit_Emissao->Date());
    titulo.valor = Centavos(valor);
    titulo.codigoEmpresaLocal = DBEdit_Local->Text().trimmed().toLongLong();
    titulo.codigoEmpresa = empresa;
    titulo.sequencialEspecieTitulo =
        Nome({"SELECT sequencial_especie_titulo FROM erp_fin.especie_titulo WHERE codigo_especie = :C", true},
             DBEdit_Especie->Text()).toLongLong();
    titulo.codigoRepresentante = DBEdit_Agente->Text().trimmed().toLongLong();
    titulo.codigoEmpenho = empenho;
    titulo.idEspecieCobranca = DBEdit_EspecieCobranca->Text().trimmed().toLongLong();
    titulo.codigoBanco = DBEdit_Banco->Text().trimmed().toLongLong();
    titulo.codigoIndice = DBEdit_Indice->Text().trimmed().toLongLong();
    titulo.multa = Centavos(multa);
    titulo.moraDiaria = mora;
    titulo.desconto = desconto;
    titulo.dataDesconto = DBDateEdit_DataDesconto->IsEmpty() || desconto == 0 ? QDate()
                                                                               : DateTimeToQDate(DBDateEdit_DataDesconto->Date());
    titulo.despesas = Centavos(despesas);
    titulo.numeroTituloBanco = DBEdit_NumeroBanco->Text().trimmed();
    titulo.observacao = DBEdit_Observacao->Text();
    TFilter::B_OKClick(Sender);
    SetModalResult(mrOk);
}

TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Recebimento_Titulo_Conversao"));
    SetCaption(QStringLiteral("Detalhes Recebimento"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    L_Cliente = new TLabel(painel, QStringLiteral("L_Cliente"));
    f->addRow(L_Cliente);
    DBGrid1 = Grade(painel, QStringLiteral("DBGrid1"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Origem"), QStringLiteral("Origem")), DBGrid1);
    L_Total = new TLabel(painel, QStringLiteral("L_Total"));
    f->addRow(L_Total);
    DBGrid2 = Grade(painel, QStringLiteral("DBGrid2"));
    DBGrid2->horizontalHeaderItem(3)->setText(QStringLiteral("Número Título"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Destino"), QStringLiteral("Destino")), DBGrid2);
    L_TotalDestino = new TLabel(painel, QStringLiteral("L_TotalDestino"));
    f->addRow(L_TotalDestino);
    b_adiciona = new TSpeedButton(painel, QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"));
    b_exclui_origem = new TSpeedButton(painel, QStringLiteral("b_exclui_origem"), QStringLiteral("E&xclui"));
    f->addRow(b_adiciona, b_exclui_origem);
    b_adiciona->OnClick = Handler(this, &TF_Recebimento_Titulo_Conversao::b_adicionaClick);
    b_exclui_origem->OnClick = Handler(this, &TF_Recebimento_Titulo_Conversao::b_exclui_origemClick);
    ClientLayout()->addWidget(painel, 1);
    OnShow = Handler(this, &TF_Recebimento_Titulo_Conversao::FormShow);
}

void TF_Recebimento_Titulo_Conversao::FormShow(TObject *)
{
    const qint64 cliente = titulos.value(0).codigoCliente;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT razao_social FROM erp_fin.cliente WHERE codigo_cliente = :CLIENTE"));
    q.ParamByName(QStringLiteral("CLIENTE"))->SetAsLargeInt(cliente);
    q.Open();
    L_Cliente->SetCaption(QString::number(cliente) + QStringLiteral(" - ")
                          + (q.IsEmpty() ? QString() : q.Fields.Fields(0)->AsString()));
    Mostra();
}

// The species code a new title was given (typed in its detail, or the promissory note proposed).
static QString EspecieDoTitulo(qint64 sequencial)
{
    if (sequencial == 0)
        return {};
    return Nome({"SELECT codigo_especie FROM erp_fin.especie_titulo WHERE sequencial_especie_titulo = :C", false},
                QString::number(sequencial));
}

void TF_Recebimento_Titulo_Conversao::Mostra()
{
    DBGrid1->setRowCount(0);
    qint64 total = 0;
    for (int i = 0; i < origens.size(); ++i) {
        const TituloPendente t = titulos.value(i);
        Linha(DBGrid1, {QString::number(t.codigoEmpresa), QString::number(origens[i].chave), t.codigoEspecie,
                        t.numeroTitulo, t.vencimento.toString(QStringLiteral("dd/MM/yyyy")), Valor(origens[i].valorBruto)});
        total += origens[i].valorBruto;
    }
    DBGrid2->setRowCount(0);
    qint64 destino = 0;
    for (const NovoTituloConversao &n : novos) {
        Linha(DBGrid2, {QString::number(n.codigoEmpresa), n.chave ? QString::number(n.chave) : QString(),
                        EspecieDoTitulo(n.sequencialEspecieTitulo), n.numeroTitulo, n.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                        Valor(n.valor)});
        destino += n.valor;
    }
    L_Total->SetCaption(Valor(total));
    L_TotalDestino->SetCaption(Valor(destino));
    if (DBGrid1->rowCount() > 0 && DBGrid1->currentRow() < 0)
        DBGrid1->setCurrentCell(0, 0);
}

void TF_Recebimento_Titulo_Conversao::b_adicionaClick(TObject *)
{
    qint64 total = 0;
    for (const Proposta &p : origens)
        total += p.valorBruto;
    QList<qint64> valores;
    for (const NovoTituloConversao &n : novos)
        valores << n.valor;
    const qint64 falta = ValorNovoTitulo(total, valores);
    valor_novo_titulo = double(falta) / 100.0;
    const TituloPendente origem = titulos.value(qMax(0, DBGrid1->currentRow()));
    NovoTituloConversao n;
    n.codigoEmpresa = origem.codigoEmpresa;
    n.codigoCliente = origem.codigoCliente;
    n.emissao = data;
    n.valor = falta > 0 ? falta : 0;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT sequencial_especie_titulo FROM erp_fin.especie_titulo WHERE codigo_especie = 'NPR'"));
    q.Open();
    if (!q.IsEmpty())
        n.sequencialEspecieTitulo = q.Fields.Fields(0)->AsLargeInt();
    {
        // The origin's index, commitment, representative and collection species.
        TQuery o;
        o.SQL.SetText(QStringLiteral("SELECT codigo_indice, codigo_empenho, codigo_representante, id_especie_cobranca"
                                     " FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = :T"));
        o.ParamByName(QStringLiteral("T"))->SetAsLargeInt(origem.chave);
        o.Open();
        if (!o.IsEmpty()) {
            n.codigoIndice = o.FieldByName(QStringLiteral("CODIGO_INDICE"))->AsLargeInt();
            n.codigoEmpenho = o.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsLargeInt();
            n.codigoRepresentante = o.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsLargeInt();
            n.idEspecieCobranca = o.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsLargeInt();
        }
    }
    auto *det = CreateForm<TF_Recebimento_Titulo_Conversao_Detalhe>(this);
    struct Libera {
        TF_Recebimento_Titulo_Conversao_Detalhe *d;
        ~Libera() { d->Free(); }
    } libera{det};
    det->titulo = n;
    if (det->ShowModal() != mrOk)
        return;
    novos << det->titulo;
    Mostra();
}

void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick(TObject *)
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= origens.size())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    origens.removeAt(r);
    if (r < titulos.size())
        titulos.removeAt(r);
    Mostra();
}

void TF_Recebimento_Titulo_Conversao::B_OKClick(TObject *Sender)
{
    if (origens.isEmpty() && novos.isEmpty()) {
        MessageDlg(QStringLiteral("Dados inválidos ! Processo Cancelado."), mtError, {mbOK});
        Abort();
    }
    const QString recusa = ConfereTotaisConversao(origens, novos);
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, mtWarning, {mbOK});
        Abort();
    }
    QList<NovoTituloConversao> gravados = novos;
    try {
        conversao = GravaConversao(Banco(), data, titulos.value(0).codigoCliente, origens, gravados);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        // Nothing written: the screen stays open with its titles.
        MessageDlg(e.Message(), mtError, {mbOK});
        Abort();
    }
    novos = gravados;
    TFilter::B_OKClick(Sender);
    SetModalResult(mrOk);
}
