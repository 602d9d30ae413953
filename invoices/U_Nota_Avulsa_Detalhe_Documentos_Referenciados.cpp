#include "U_Nota_Avulsa_Detalhe_Documentos_Referenciados.h"

#include "Buttons.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Math.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "ToolEdit.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Validacoes.h"

#include <QBoxLayout>
#include <algorithm>
#include <QLabel>

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }

QVariant Valor(const QString &sql, const QList<std::pair<QString, QVariant>> &params)
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : params)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->AsVariant();
}

// The number typed in a filter field; anything else stops the action as a conversion error.
qint64 Numero(const TEdit *e)
{
    bool ok = false;
    const qint64 n = e->Text().trimmed().toLongLong(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(e->Text()));
    return n;
}

}  // namespace

TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::TF_Nota_Avulsa_Detalhe_Documentos_Referenciados(QObject *AOwner)
    : TF_Consult_Form(AOwner)
{
    SetName(QStringLiteral("F_Nota_Avulsa_Detalhe_Documentos_Referenciados"));
    SetCaption(U("Detalhes da Nota Fiscal de Saída Manual - Documentos Referenciados"));
    b_imprime->SetVisible(false);
    b_detalhe->SetVisible(false);
    QWidget *barra = B_Sair->parentWidget();
    blocaliza = new TSpeedButton(barra, QStringLiteral("blocaliza"), QStringLiteral("&Localizar"));
    blocaliza->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::blocalizaClick);
    bConfirmar = new TSpeedButton(barra, QStringLiteral("bConfirmar"), QStringLiteral("&Confirmar"));
    bConfirmar->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::bConfirmarClick);
    bCancelar = new TSpeedButton(barra, QStringLiteral("bCancelar"), QStringLiteral("C&ancelar"));
    bCancelar->OnClick = [this](TObject *) { Close(); };

    auto *tipos = new QHBoxLayout;
    RBNotaEntrada = new TRadioButton(this, QStringLiteral("RBNotaEntrada"));
    RBNotaEntrada->setText(QStringLiteral("Entrada"));
    RBNotaSaida = new TRadioButton(this, QStringLiteral("RBNotaSaida"));
    RBNotaSaida->setText(U("Saída"));
    rdbTerceiro = new TRadioButton(this, QStringLiteral("rdbTerceiro"));
    rdbTerceiro->setText(QStringLiteral("Terceiro"));
    RBNotaEntrada->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::RBNotaEntradaClick);
    RBNotaSaida->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::RBNotaSaidaClick);
    rdbTerceiro->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::rdbTerceiroClick);
    for (QWidget *w : std::initializer_list<QWidget *>{RBNotaEntrada, RBNotaSaida, rdbTerceiro})
        tipos->addWidget(w);
    tipos->addStretch(1);
    ClientLayout()->addLayout(tipos);

    pnlFiltros = new TPanel(this, QStringLiteral("pnlFiltros"));
    auto *f = new QHBoxLayout(pnlFiltros);
    ADTDataInicial = new TDateEdit(pnlFiltros, QStringLiteral("ADTDataInicial"));
    ADTDataFinal = new TDateEdit(pnlFiltros, QStringLiteral("ADTDataFinal"));
    EdtEntidade = new TEdit(pnlFiltros, QStringLiteral("EdtEntidade"));
    EdtEntidade->setMaximumWidth(80);
    EdtEntidade->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::EdtEntidadeExit);
    LblEntidade = new QLabel(pnlFiltros);
    EdtCategora = new TEdit(pnlFiltros, QStringLiteral("EdtCategora"));
    EdtCategora->setMaximumWidth(60);
    EdtCategora->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::EdtCategoraExit);
    LblCategoria = new QLabel(pnlFiltros);
    f->addWidget(new QLabel(QStringLiteral("Emissão"), pnlFiltros));
    f->addWidget(ADTDataInicial);
    f->addWidget(new QLabel(QStringLiteral("a"), pnlFiltros));
    f->addWidget(ADTDataFinal);
    f->addWidget(new QLabel(QStringLiteral("Entidade"), pnlFiltros));
    f->addWidget(EdtEntidade);
    f->addWidget(LblEntidade, 1);
    f->addWidget(new QLabel(QStringLiteral("Categoria"), pnlFiltros));
    f->addWidget(EdtCategora);
    f->addWidget(LblCategoria, 1);
    ClientLayout()->addWidget(pnlFiltros);

    pnlChave = new TPanel(this, QStringLiteral("pnlChave"));
    auto *k = new QHBoxLayout(pnlChave);
    edtChaveAcesso = new TEdit(pnlChave, QStringLiteral("edtChaveAcesso"));
    edtChaveAcesso->setMaxLength(44);
    k->addWidget(new QLabel(QStringLiteral("Chave Acesso"), pnlChave));
    k->addWidget(edtChaveAcesso, 1);
    ClientLayout()->addWidget(pnlChave);

    // Own documents addressed to the entity, of the category (0: any), of the type, issued in the
    // period, neither referenced by this invoice already nor the invoice itself.
    Q_Documentos.SQL.SetText(QStringLiteral(
        "SELECT 0 AS SELECIONAR, NF.ID_NOTA_FISCAL, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO, NF.CATEGORIA, NF.DATA_EMISSAO, "
        "NF.CHAVE_ACESSO, M.CODIGO AS MODELO FROM erp_nfe.nota_fiscal NF "
        "LEFT JOIN erp_fis.modelo_documento_efd M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD "
        "WHERE NF.ID_ENTIDADE_DEST IN (SELECT E.ID_ENTIDADE FROM erp_ven.entidade E WHERE E.CODIGO_ENTIDADE = :ENTIDADE) "
        "AND (:CATEGORIA = 0 OR NF.CATEGORIA = :CATEGORIA) AND NF.TIPO_DOCUMENTO = :TIPO "
        "AND NF.DATA_EMISSAO >= :DATA_INICIAL AND NF.DATA_EMISSAO < :DATA_FINAL "
        "AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_saida_documentos D WHERE D.SEQUENCIAL_NOTA_SAIDA = :NOTA "
        "AND D.ID_NOTA_FISCAL_REFERENCIADA = NF.ID_NOTA_FISCAL) "
        "AND (NF.TIPO_DOCUMENTO <> 1 OR NF.SEQUENCIAL_NOTA IS DISTINCT FROM :NOTA) ORDER BY NF.DATA_EMISSAO"));
    Q_Documentos.SetCachedUpdates(true);
    Q_Documentos.SetUpdateObject(&Upd_Documentos);
    DS_Documentos.SetDataSet(&Q_Documentos);
    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(&DS_Documentos);
    const char *const colunas[][2] = {{"SELECIONAR", "Sel."}, {"ESPECIE", "Espécie"}, {"SERIE", "Série"},
                                      {"NUMERO_DOCUMENTO", "Documento"}, {"CATEGORIA", "Categoria"},
                                      {"DATA_EMISSAO", "Emissão"}, {"CHAVE_ACESSO", "Chave de Acesso"}};
    for (const auto &c : colunas)
        DBGrid1->AddColumn(QString::fromLatin1(c[0]), QString::fromUtf8(c[1]));
    ClientLayout()->addWidget(DBGrid1, 1);
    resize(900, 560);
}

TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::~TF_Nota_Avulsa_Detalhe_Documentos_Referenciados()
{
    DBGrid1->SetDataSource(nullptr);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::FormShow(TObject *Sender)
{
    TF_Consult_Form::FormShow(Sender);
    const TDateTime hoje = Int(DataHoraServidor());
    ADTDataInicial->SetDate(hoje - 30);
    ADTDataFinal->SetDate(hoje);
    EdtEntidade->SetText(Valor(QStringLiteral("SELECT e.codigo_entidade FROM erp_mat.nota_saida n JOIN erp_fin.cliente c "
                                              "ON c.codigo_cliente = n.codigo_cliente JOIN erp_ven.entidade e "
                                              "ON e.id_entidade = c.id_entidade WHERE n.sequencial_nota_saida = :N"),
                               {{"N", vSeqeuncialNotaSaida}}).toString());
    EdtEntidadeExit(EdtEntidade);
    RBNotaSaida->SetChecked(true);
    LimpaCategoria();
    AlternaPainelChave(false);
}

int TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::TipoDocumento() const
{
    return RBNotaEntrada->Checked() ? 0 : rdbTerceiro->Checked() ? 2 : 1;
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::AlternaPainelChave(bool mostra)
{
    pnlChave->SetVisible(mostra);
    pnlFiltros->SetVisible(!mostra);
    DBGrid1->SetVisible(!mostra);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::RBNotaEntradaClick(TObject *)
{
    AlternaPainelChave(false);
    LimpaCategoria();
    blocalizaClick(blocaliza);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::RBNotaSaidaClick(TObject *Sender) { RBNotaEntradaClick(Sender); }

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::rdbTerceiroClick(TObject *) { AlternaPainelChave(true); }

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::LimpaCategoria()
{
    EdtCategora->SetText(QStringLiteral("0"));
    EdtCategoraExit(EdtCategora);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::EdtCategoraExit(TObject *)
{
    const QString t = EdtCategora->Text().trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) {
        EdtCategora->SetText(QStringLiteral("0"));
        LblCategoria->setText(QStringLiteral("<Todas>"));
        return;
    }
    const qint64 c = Numero(EdtCategora);
    LblCategoria->setText(
        RBNotaEntrada->Checked()
            ? Valor(QStringLiteral("SELECT descricao FROM erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = :C"),
                    {{"C", c}}).toString()
            : Valor(QStringLiteral("SELECT descricao FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :C"),
                    {{"C", c}}).toString());
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::EdtEntidadeExit(TObject *)
{
    if (EdtEntidade->Text().trimmed().isEmpty()) {
        LblEntidade->clear();
        return;
    }
    LblEntidade->setText(Valor(QStringLiteral("SELECT nome FROM erp_ven.entidade WHERE codigo_entidade = :E"),
                               {{"E", Numero(EdtEntidade)}}).toString());
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::blocalizaClick(TObject *)
{
    Q_Documentos.Close();
    Q_Documentos.ParamByName("ENTIDADE")->SetAsLargeInt(EdtEntidade->Text().trimmed().isEmpty() ? -1 : Numero(EdtEntidade));
    Q_Documentos.ParamByName("CATEGORIA")->SetAsLargeInt(Numero(EdtCategora));
    Q_Documentos.ParamByName("TIPO")->SetAsInteger(TipoDocumento());
    Q_Documentos.ParamByName("DATA_INICIAL")->SetAsDateTime(Int(ADTDataInicial->Date()));
    Q_Documentos.ParamByName("DATA_FINAL")->SetAsDateTime(Int(ADTDataFinal->Date()) + 1);
    Q_Documentos.ParamByName("NOTA")->SetAsLargeInt(qint64(vSeqeuncialNotaSaida));
    Q_Documentos.Open();
}

// The chosen documents, and for another issuer the typed key, become references of the invoice in
// one transaction; a key must have 44 digits and a valid check digit.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::bConfirmarClick(TObject *)
{
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    TTransactionScope transacao(db);
    try {
        const bool terceiro = rdbTerceiro->Checked();
        if (terceiro)
            blocalizaClick(blocaliza);
        int inseridos = 0;
        auto insere = [&](const QVariant &documento, const QVariant &chave) {
            TQuery i;
            i.SQL.SetText(QStringLiteral("INSERT INTO erp_mat.nota_saida_documentos (id_nota_saida_documentos, sequencial_nota_saida, "
                                         "id_nota_fiscal_referenciada, chave_acesso) VALUES (:ID, :N, :D, :C)"));
            i.ParamByName("ID")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_nota_saida_documento")));
            i.ParamByName("N")->SetAsLargeInt(qint64(vSeqeuncialNotaSaida));
            i.ParamByName("D")->SetAsVariant(documento);
            i.ParamByName("C")->SetAsVariant(chave);
            i.ExecSQL();
            ++inseridos;
        };
        if (Q_Documentos.Active())
            for (Q_Documentos.First(); !Q_Documentos.Eof(); Q_Documentos.Next())
                if (Q_Documentos.FieldByName("SELECIONAR")->AsInteger() == 1)
                    insere(Q_Documentos.FieldByName("ID_NOTA_FISCAL")->AsVariant(), QVariant());
        if (terceiro) {
            const QString chave = edtChaveAcesso->Text().trimmed();
            if (chave.isEmpty()) {
                transacao.Rollback();
                MessageDlg(QStringLiteral("Informe uma chave de acesso para Confirmar a Inserção de Documentos Referenciados"),
                           mtWarning, {mbOK});
                return;
            }
            const bool digitos = chave.size() == 44 && std::all_of(chave.begin(), chave.end(), [](QChar c) { return c.isDigit(); });
            if (chave.size() != 44 || (digitos && !ValidaChaveAcesso(chave, 0, QString(), 0, 0, 0, 0, QString()).isEmpty()) ||
                !digitos) {
                transacao.Rollback();
                MessageDlg(chave.size() != 44 ? U("Chave de Acesso deve possuir 44 dígitos") : U("Chave de Acesso Inválida!"),
                           mtWarning, {mbOK});
                return;
            }
            insere(QVariant(), chave);
        }
        if (inseridos == 0) {
            transacao.Rollback();
            MessageDlg(QStringLiteral("Selecione ao menos um documento para Confirmar a Inserção de Documentos Referenciados"),
                       mtWarning, {mbOK});
            return;
        }
        transacao.Commit();
    } catch (const Exception &e) {
        transacao.Rollback();
        MessageDlg(QStringLiteral("Problemas ao Inserir Documentos Referenciados\n") + e.Message(), mtError, {mbOK});
        return;
    }
    Close();
}
