#include "U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "ComCtrls.h"
#include "DateTime.h"
#include "Format.h"
#include "Dialogs.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_MultiCTe.h"
#include "U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "U_Nota_Entrada_Novo.h"
#include "ImportacaoMultiCTe.h"
#include "NotasDestinadas.h"
#include "U_Nota_Entrada_ExportarXml.h"
#include "FechamentoNota.h"
#include "PainelVinculosImportacao.h"
#include "RelatorioDivergenciasXml.h"
#include "U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "U_PesquisaGlobal5.h"
#include "U_RegraImpostoEntrada.h"
#include "DBGrids.h"
#include "U_ERP_Exportacao.h"
#include "U_eDoc.h"
#include "VinculosImportacao.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_Consultas.h"
#include <QCoreApplication>
#include <QTextEdit>
#include "U_ERP_Sessao.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <iterator>
#include <optional>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <tuple>

using namespace erp::entrada::xml;

QPointer<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Amounts and quantities as the session's language writes them; typed ones read the same way.
QString dinheiro(Currency c) { return FormatCurrIdioma(QStringLiteral(",0.00"), c, IdiomaAtivo()); }
QString quantia(Currency c) { return FormatCurrIdioma(QStringLiteral(",0.0000"), c, IdiomaAtivo()); }
QString estoque(Currency c) { return FormatCurrIdioma(QStringLiteral(",0.000"), c, IdiomaAtivo()); }
QString taxa(Currency c) { return FormatCurrIdioma(QStringLiteral(",0.00##"), c, IdiomaAtivo()); }

bool digitado(const QString &texto, Currency &valor) { return TryStrToCurrIdioma(texto, IdiomaAtivo(), valor); }

// The refusal of a typed amount that cannot be read, with an example in the session's writing.
QString valorInvalido(const QString &texto)
{
    return QString::fromUtf8("Valor inválido: \"%1\". Informe o valor como %2.")
        .arg(texto, FormatCurrIdioma(QStringLiteral(",0.00"), Currency::fromRaw(12345600), IdiomaAtivo()));
}

// The taxes whose PARA situation decides the rate cells.
enum ImpostoGrade { iIcms, iIpi, iPisCofins };

// A PARA situation typed into the grid must be one the company has (IPI and PIS/COFINS: for
// entries); refused with the tax's message. Answers its tax type (1 taxed) and, for PIS/COFINS, the
// default rates of the situation (the non-cumulative one, else the cumulative one; 0 for an untaxed
// situation without rates, none for a taxed one without rates).
struct SituacaoDigitada {
    int tipo = 0;
    std::optional<Currency> aliquotaPis, aliquotaCofins;
};

SituacaoDigitada ValidaSituacaoDigitada(ImpostoGrade imposto, const QString &codigo)
{
    TQuery q;
    if (imposto == iIcms) {
        q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ coalesce(codigo_tipo_tributacao, 0) FROM erp_fis.situacao_tributaria\n"
                                     " WHERE codigo_situacao_tributaria = :S"));
        q.ParamByName(QStringLiteral("S"))->SetAsString(codigo.rightJustified(3, u'0'));
    } else if (imposto == iIpi) {
        q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ coalesce(codigo_tipo_tributacao, 0) FROM erp_fis.situacao_tributaria_ipi\n"
                                     " WHERE operacao = 'E'\n"
                                     "   AND codigo_situacao_ipi IN (CAST(:S AS varchar), ltrim(CAST(:S AS varchar), '0'), "
                                     "right(CAST(:S AS varchar), 2))\n"
                                     " ORDER BY length(codigo_situacao_ipi) DESC LIMIT 1"));
        q.ParamByName(QStringLiteral("S"))->SetAsString(codigo.rightJustified(3, u'0'));
    } else {
        q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ coalesce(codigo_tipo_tributacao, 0),\n"
                                     "       CAST(coalesce(aliq_pis_nao_cumulativo, aliq_pis_cumulativo) AS text),\n"
                                     "       CAST(coalesce(aliq_cofins_nao_cumulativo, aliq_cofins_cumulativo) AS text)\n"
                                     "  FROM erp_fis.situacao_tributaria_pis_cofins\n"
                                     " WHERE operacao = 'E' AND codigo_situacao_pis_cofins = :S"));
        q.ParamByName(QStringLiteral("S"))->SetAsString(codigo);
    }
    q.Open();
    if (q.IsEmpty())
        throw EImportacaoXml(imposto == iIcms  ? QString::fromUtf8("ICMS inválido.")
                             : imposto == iIpi ? QString::fromUtf8("IPI inválido.")
                                               : QString::fromUtf8("PIS/Cofins inválido."));
    SituacaoDigitada s;
    s.tipo = q.Fields[0]->AsInteger();
    if (imposto == iPisCofins) {
        auto aliquota = [&](int campo) -> std::optional<Currency> {
            const QString texto = q.Fields[campo]->AsString().trimmed();
            if (!texto.isEmpty())
                return ValorXml(texto);
            if (s.tipo != 1)
                return Currency();
            return std::nullopt;
        };
        s.aliquotaPis = aliquota(1);
        s.aliquotaCofins = aliquota(2);
    }
    return s;
}

// Every column at least as wide as its whole title.
void AjustaTitulos(QTableWidget *grade) { AjustaLarguraTitulos(grade); }

}  // namespace

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(QObject *AOwner, TDatabase *database)
    : TForm(AOwner), Importacao(database)
{
    SetName(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V3_Novo"));
    SetCaption(U("Importação de XML CTe 3.00 e NFe 4.00"));
    SetPosition(poDesktopCenter);
    resize(1300, 680);

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    L_Documento = new TLabel(this, QStringLiteral("L_Documento"), QString());
    L_Remetente = new TLabel(this, QStringLiteral("L_Remetente"), QString());
    L_Valor = new TLabel(this, QStringLiteral("L_Valor"), QString());
    topo->addWidget(new TLabel(this, QString(), QStringLiteral("Documento:")));
    topo->addWidget(L_Documento);
    topo->addWidget(new TLabel(this, QString(), QStringLiteral("Remetente:")));
    topo->addWidget(L_Remetente, 1);
    topo->addWidget(new TLabel(this, QString(), QStringLiteral("Valor:")));
    topo->addWidget(L_Valor);
    raiz->addLayout(topo);
    // The signature's and the authorisation's messages, each on its own lines below the header:
    // however long, they wrap inside the window and never widen it.
    L_Assinatura = new TLabel(this, QStringLiteral("L_Assinatura"), QString());
    L_Autorizacao = new TLabel(this, QStringLiteral("L_Autorizacao"), QString());
    for (TLabel *mensagem : {L_Assinatura, L_Autorizacao}) {
        mensagem->setWordWrap(true);
        mensagem->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        raiz->addWidget(mensagem);
    }

    auto *datas = new QHBoxLayout;
    edt_Data = new TDateEdit(this, QStringLiteral("edt_Data"));
    edt_DataEmi = new TDateEdit(this, QStringLiteral("edt_DataEmi"));
    edt_CategoriaEntrada = new TEdit(this, QStringLiteral("edt_CategoriaEntrada"));
    datas->addWidget(new TLabel(this, QString(), QStringLiteral("Data Entrada")));
    datas->addWidget(edt_Data);
    datas->addWidget(new TLabel(this, QString(), U("Data Emissão")));
    datas->addWidget(edt_DataEmi);
    datas->addWidget(new TLabel(this, QString(), QStringLiteral("Categoria")));
    datas->addWidget(edt_CategoriaEntrada);
    lblCategoria = new TLabel(this, QStringLiteral("lblCategoria"), QString());
    datas->addWidget(lblCategoria);
    lbPreenchimento = new TLabel(this, QStringLiteral("lbPreenchimento"),
                                 U("* Preencher a Data de Entrada e Categoria para os ítens serem exibidos"));
    datas->addWidget(lbPreenchimento);
    // The boxes keep the width of what they hold, with the hint shown or hidden.
    datas->addStretch(1);
    for (QLineEdit *caixa : {static_cast<QLineEdit *>(edt_Data), static_cast<QLineEdit *>(edt_DataEmi)})
        caixa->setSizePolicy(QSizePolicy::Fixed, caixa->sizePolicy().verticalPolicy());
    raiz->addLayout(datas);

    Grade = new QTableWidget(0, cColunas, this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setHorizontalHeaderLabels({U("Código"), U("Descrição"), QStringLiteral("Qtde"), QStringLiteral("Und"),
                                      QStringLiteral("Valor Bruto"), U("Valor Líquido"), QStringLiteral("Material"),
                                      QStringLiteral("Nome do Material"), U("Qtde Cx/Pç"), QStringLiteral("Qtde Compra"),
                                      QStringLiteral("Fator"), QStringLiteral("Qtde Estoque"), QStringLiteral("CFOP"),
                                      QStringLiteral("CFOP Para"), QStringLiteral("ICMS"), QStringLiteral("ICMS Para"),
                                      U("ICMS Alíq."), U("% Redução"), QStringLiteral("IPI"), QStringLiteral("IPI Para"),
                                      U("IPI Alíq."), QStringLiteral("Pis/Cofins"), QStringLiteral("Pis/Cofins Para"),
                                      U("Alíq.PIS"), U("Alíq.COF"), QStringLiteral("Nota Remessa"), QStringLiteral("Und Entrada"),
                                      QStringLiteral("Und Estoque"), QStringLiteral("Agrupar Qtde*")});
    Grade->horizontalHeaderItem(cAgrupar)->setToolTip(U("*Agrupar Qtde: Não somar a quantidade ao fazer a importação"));
    AjustaTitulos(Grade);
    Grade->setColumnHidden(cNotaRemessa, true);
    Grade->setColumnHidden(cQtdeCxPc, true);
    Grade->setColumnHidden(cReducaoIcms, true);
    auto *meio = new QHBoxLayout;
    meio->addWidget(Grade, 1);
    Vinculos = new TPainelVinculosImportacao(this, Importacao);
    meio->addWidget(Vinculos);
    raiz->addLayout(meio, 3);
    Vinculos->AoMudarOrdens = [this] {
        // The rows' store and direct application follow the linked orders.
        leGrade();
        for (LinhaImportacao &l : Importacao.Linhas)
            AplicaOrdensCompra(TDatabase::FindDatabase(QStringLiteral("Data_Base")), Importacao.Empresa, Importacao.OrdensCompra, l);
        const int r = Grade->currentRow();
        Vinculos->MostraDistribuicao(r >= 0 && r < Importacao.Linhas.size() ? &Importacao.Linhas[r] : nullptr);
    };
    QObject::connect(Grade, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
        Vinculos->MostraDistribuicao(r >= 0 && r < Importacao.Linhas.size() ? &Importacao.Linhas[r] : nullptr);
    });
    QObject::connect(Grade, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        if (!m_preenchendo)
            validaCelula(it->row(), it->column());
    });
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), Grade);
    f3->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(f3, &QShortcut::activated, this, [this] { PesquisaColuna(Grade->currentColumn()); });

    GradeTitulos = new QTableWidget(0, tColunas, this);
    GradeTitulos->setObjectName(QStringLiteral("GradeTitulos"));
    GradeTitulos->setHorizontalHeaderLabels({QStringLiteral("Fornecedor"), U("Razão Social"), QStringLiteral("Duplicata"),
                                             QStringLiteral("Data Vencimento"), QStringLiteral("Valor"), U("Observação")});
    AjustaTitulos(GradeTitulos);
    raiz->addWidget(new TLabel(this, QString(), U("Títulos a Pagar")));
    auto *titulos = new QHBoxLayout;
    titulos->addWidget(GradeTitulos, 1);
    auto *botoesTitulo = new QVBoxLayout;
    sbInserirTitulo = new TButton(this, QStringLiteral("sbInserirTitulo"), QStringLiteral("+"));
    sbExcluirTitulo = new TButton(this, QStringLiteral("sbExcluirTitulo"), QStringLiteral("-"));
    sbInserirTitulo->setToolTip(QStringLiteral("Inclui Titulo"));
    sbExcluirTitulo->setToolTip(QStringLiteral("Exclui Titulo"));
    botoesTitulo->addWidget(sbInserirTitulo);
    botoesTitulo->addWidget(sbExcluirTitulo);
    botoesTitulo->addStretch(1);
    titulos->addLayout(botoesTitulo);
    raiz->addLayout(titulos, 1);

    grpDocReferenciados = new QWidget(this);
    grpDocReferenciados->setObjectName(QStringLiteral("grpDocReferenciados"));
    auto *documentos = new QVBoxLayout(grpDocReferenciados);
    documentos->setContentsMargins(0, 0, 0, 0);
    documentos->addWidget(new TLabel(grpDocReferenciados, QString(), QStringLiteral("Documentos Referenciados")));
    GradeDocumentos = new QTableWidget(0, 7, grpDocReferenciados);
    GradeDocumentos->setObjectName(QStringLiteral("GradeDocumentos"));
    GradeDocumentos->setHorizontalHeaderLabels({QStringLiteral("Modelo"), QStringLiteral("Chave de Acesso"), U("Espécie"), U("Série"),
                                                QStringLiteral("Nota"), U("Data Emissão"), QStringLiteral("Valor")});
    GradeDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GradeDocumentos->setMaximumHeight(110);
    AjustaTitulos(GradeDocumentos);
    documentos->addWidget(GradeDocumentos);
    pnlDocRefNaoEncontrado = new TLabel(grpDocReferenciados, QStringLiteral("pnlDocRefNaoEncontrado"),
                                        U("Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está fechada"));
    pnlDocRefNaoEncontrado->setStyleSheet(QStringLiteral("color: red"));
    documentos->addWidget(pnlDocRefNaoEncontrado);
    raiz->addWidget(grpDocReferenciados);
    grpDocReferenciados->hide();
    sbInserirTitulo->OnClick = [this](TObject *) {
        leTitulos();
        TituloImportacao t;
        t.duplicata = Importacao.Cabecalho().numeroNota;
        t.vencimento = DateTimeToQDate(DataHoraServidor());
        Importacao.Titulos << t;
        preencheTitulos();
        GradeTitulos->setCurrentCell(GradeTitulos->rowCount() - 1, tVencimento);
    };
    sbExcluirTitulo->OnClick = [this](TObject *) {
        const int r = GradeTitulos->currentRow();
        if (r < 0 || r >= Importacao.Titulos.size())
            return;
        leTitulos();
        Importacao.Titulos.removeAt(r);
        preencheTitulos();
    };
    // The supplier typed: its name, or "Fornecedor não existe!".
    QObject::connect(GradeTitulos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        if (m_preenchendo)
            return;
        if (it->column() == tValor) {
            // A value typed is read in the session's language and written back the same way; one
            // that cannot be read is refused here, and the title keeps its value.
            const int r = it->row();
            if (r < 0 || r >= Importacao.Titulos.size())
                return;
            Currency valor;
            const QString texto = it->text().trimmed();
            const bool lido = digitado(texto, valor);
            if (lido)
                Importacao.Titulos[r].valor = valor;
            m_preenchendo = true;
            it->setText(dinheiro(Importacao.Titulos[r].valor));
            m_preenchendo = false;
            if (!lido)
                MessageDlg(valorInvalido(texto), mtError, {mbOK});
            return;
        }
        if (it->column() != tFornecedor)
            return;
        const QString codigo = it->text().trimmed();
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ razao_social FROM erp_mat.fornecedor WHERE codigo_fornecedor = :F"));
        q.ParamByName(QStringLiteral("F"))->SetAsLargeInt(codigo.toLongLong());
        q.Open();
        m_preenchendo = true;
        if (codigo.isEmpty() || q.IsEmpty()) {
            if (!codigo.isEmpty())
                MessageDlg(U("Fornecedor não existe!"), mtError, {mbOK});
            it->setText(QString::number(Importacao.Fornecedor));
            GradeTitulos->item(it->row(), tRazaoSocial)->setText(Importacao.NomeEmitente);
        } else {
            GradeTitulos->item(it->row(), tRazaoSocial)->setText(q.Fields[0]->AsString());
        }
        m_preenchendo = false;
    });

    auto *botoes = new QHBoxLayout;
    B_Novo = new TButton(this, QStringLiteral("B_Novo"), QStringLiteral("&Imprimir Divergencias"));
    btnPreview = new TButton(this, QStringLiteral("btnPreview"), QStringLiteral("&DANFE"));
    B_Grava = new TButton(this, QStringLiteral("B_Grava"), QStringLiteral("&Importar"));
    B_Cancela = new TButton(this, QStringLiteral("B_Cancela"), QStringLiteral("&Cancelar"));
    btnVisualizaRegrasImpostos = new TButton(this, QStringLiteral("btnVisualizaRegrasImpostos"), U("Regras de Impostos"));
    btnVisualizaRegrasImpostos->setToolTip(U("Visualizar Regras de Impostos"));
    btnVisualizaRegrasImpostos->setFocusPolicy(Qt::NoFocus);
    btnVisualizaRegrasImpostos->hide();
    botoes->addWidget(B_Novo);
    botoes->addWidget(btnPreview);
    botoes->addWidget(btnVisualizaRegrasImpostos);
    botoes->addStretch(1);
    botoes->addWidget(B_Grava);
    botoes->addWidget(B_Cancela);
    raiz->addLayout(botoes);

    B_Grava->OnClick = [this](TObject *) { B_GravaClick(); };
    B_Novo->OnClick = [this](TObject *) { B_NovoClick(); };
    btnPreview->OnClick = [this](TObject *) { btnPreviewClick(); };
    // The entry-tax rules the current row took (automatic mode), side by side.
    btnVisualizaRegrasImpostos->OnClick = [this](TObject *) {
        const int r = Grade->currentRow() < 0 ? 0 : Grade->currentRow();
        if (r >= Importacao.Linhas.size())
            return;
        const LinhaImportacao &l = Importacao.Linhas[r];
        TF_Nota_Entrada_Detalhe_Item_RegrasImposto dialogo(nullptr);
        dialogo.ChamaTela(double(l.regraIcms), double(l.regraIpi), double(l.regraPisCofins));
    };
    B_Cancela->OnClick = [this](TObject *) { Close(); };
    // The category is taken when the clerk leaves its box, changed or not (Return or Tab), and the
    // rows load as soon as both it and the entry date are typed, whichever comes first.
    const auto categoriaDeixada = [this] {
        if (!m_mapeado || edt_CategoriaEntrada->Text().trimmed().toInt() != Importacao.Categoria)
            edt_CategoriaEntradaExit();
    };
    QObject::connect(edt_CategoriaEntrada, &QLineEdit::returnPressed, this, categoriaDeixada);
    edt_CategoriaEntrada->OnExit = [categoriaDeixada](TObject *) { categoriaDeixada(); };
    // The automatic mode follows the entry date.
    QObject::connect(edt_Data, &QLineEdit::textChanged, this, [this] {
        atualizaPreenchimento();
        HabilitaDesabilitaImpostoEntradaAutomatico();
        CarregaItensQuandoPreenchidos();
    });
    QObject::connect(edt_CategoriaEntrada, &QLineEdit::textChanged, this, [this] { atualizaPreenchimento(); });
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaItensQuandoPreenchidos()
{
    if (m_mapeado)
        return;
    TDateTime data = 0;
    try {
        data = edt_Data->Date();
    } catch (const Exception &) {
        return;  // a date still being typed
    }
    const int categoria = edt_CategoriaEntrada->Text().trimmed().toInt();
    if (data == 0 || categoria <= 0)
        return;
    // A category the company does not have was refused when its box was left; it is not
    // refused again at every digit of the date.
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ 1 FROM erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = :C"));
    q.ParamByName(QStringLiteral("C"))->SetAsInteger(categoria);
    q.Open();
    if (!q.IsEmpty())
        edt_CategoriaEntradaExit();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::atualizaPreenchimento()
{
    TDateTime data = 0;
    try {
        data = edt_Data->Date();
    } catch (const Exception &) {
        data = 0;
    }
    // A category that is not a whole number counts as none.
    lbPreenchimento->setVisible(data == 0 || edt_CategoriaEntrada->Text().trimmed().toInt() == 0);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaImpostoEntradaAutomatico()
{
    TDateTime data = 0;
    try {
        data = edt_Data->Date();
    } catch (const Exception &) {
        data = 0;  // a date not typed whole counts as none: before any start day
    }
    const bool automatico = data != 0 && ModoImpostoEntradaAutomatico(data);
    if (automatico && !Importacao.Automatico && m_mapeado && !Importacao.Linhas.isEmpty()) {
        // Rows mapped by hand, the entry date now under the rules: the rows take the rules (what
        // the clerk chose of the materials kept), or, without a rule for one of them, the import
        // stays in manual mode.
        leGrade();
        try {
            Importacao.AplicaRegrasAutomaticas(DateTimeToQDate(data));
            const int linha = Grade->currentRow(), coluna = Grade->currentColumn();
            preencheGrade();
            if (linha >= 0 && linha < Grade->rowCount() && coluna >= 0)
                Grade->setCurrentCell(linha, coluna);  // the cell the clerk was on, as before the rows took the rules
        } catch (const Exception &e) {
            MessageDlg(e.Message() + U("\rA importação continua no modo manual."), mtError, {mbOK});
        }
    } else {
        Importacao.Automatico = automatico;
    }
    btnVisualizaRegrasImpostos->setVisible(Importacao.Automatico);
    HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaColunasImpostoAuto()
{
    static constexpr int impostos[] = {cCfopPara, cIcmsPara, cAliquotaIcms, cIpiPara, cAliquotaIpi, cPisCofinsPara,
                                       cAliquotaPis, cAliquotaCofins, cCfopDe, cIcmsDe, cIpiDe, cPisCofinsDe};
    if (Grade->rowCount() == 0)
        return;
    if (Importacao.Automatico) {
        if (Grade->currentRow() >= 0 && std::find(std::begin(impostos), std::end(impostos), Grade->currentColumn()) != std::end(impostos))
            Grade->setCurrentCell(Grade->currentRow(), cMaterial);
        return;
    }
    // Each in turn takes the current cell; the last one keeps it.
    Grade->setCurrentCell(Grade->currentRow() < 0 ? 0 : Grade->currentRow(), impostos[std::size(impostos) - 1]);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Carrega(const QByteArray &xml, int empresa)
{
    Importacao.Carrega(xml, empresa);
    SetCaption(NomeFormaImportacao(FormaDoXml({Importacao.Documento().tipo, Importacao.Documento().versao})));
    const CabecalhoXml &c = Importacao.Cabecalho();
    L_Documento->SetCaption(c.numeroNota);
    L_Remetente->SetCaption(Importacao.NomeEmitente);
    L_Valor->SetCaption(c.valorTotal.isEmpty() ? QString() : dinheiro(ValorXml(c.valorTotal)));
    const AssinaturaXml &a = Importacao.Assinatura;
    L_Assinatura->SetCaption(a.valida ? U("Assinatura digital válida: ") + a.titular : AvisoAssinatura(a));
    L_Assinatura->setStyleSheet(a.valida ? QStringLiteral("color: darkgreen") : QStringLiteral("color: red"));
    const QString cancelamento = (Importacao.CancelamentoNaoConferido.isEmpty()
                                      ? QString()
                                      : QStringLiteral(" ATENÇÃO! %1: a Nota de Entrada ficará aberta.")
                                            .arg(Importacao.CancelamentoNaoConferido)) +
                                 (Importacao.TotaisEmAberto.isEmpty()
                                      ? QString()
                                      : QStringLiteral(" ATENÇÃO! %1 A Nota de Entrada ficará aberta.").arg(Importacao.TotaisEmAberto));
    L_Autorizacao->SetCaption((Importacao.AutorizacaoConferida ? QStringLiteral("Autorização conferida com a SEFAZ.")
                                                                : Importacao.AvisoAutorizacao) +
                              cancelamento);
    L_Autorizacao->setStyleSheet(Importacao.AutorizacaoConferida && cancelamento.isEmpty() ? QStringLiteral("color: darkgreen")
                                                                                          : QStringLiteral("color: red"));
    const QDate emissao = QDate::fromString(c.dataEmissao, QStringLiteral("dd/MM/yyyy"));
    if (emissao.isValid()) {
        edt_DataEmi->SetDate(QDateToDateTime(emissao));
        edt_DataEmi->setEnabled(false);
    }
    btnPreview->setVisible(Importacao.Documento().tipo == TipoXml::NFe);
    preencheDocumentos();
    // Open advances of the supplier: the user decides whether this invoice settles them.
    const QList<AdiantamentoImportacao> adiantamentos = Importacao.Adiantamentos;
    if (adiantamentos.size() == 1) {
        if (MessageDlg(U("Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja adicionar esse título na "
                         "Nota Entrada?"),
                       mtConfirmation, {mbYes, mbNo}) == mrYes)
            Importacao.UsaAdiantamento(adiantamentos.first().titulo);
    } else if (adiantamentos.size() > 1
               && MessageDlg(U("Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar os títulos para "
                               "adicionar na Nota Entrada?"),
                             mtConfirmation, {mbYes, mbNo}) == mrYes) {
        TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 dialogo(this, Importacao);
        dialogo.ShowModal();
    }
    preencheTitulos();
    HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::preencheDocumentos()
{
    const bool cte = Importacao.Documento().tipo == TipoXml::CTe;
    grpDocReferenciados->setVisible(cte);
    GradeDocumentos->setRowCount(0);
    bool pendente = false;
    for (const DocumentoReferenciadoXml &d : Importacao.DocumentosReferenciados()) {
        const int r = GradeDocumentos->rowCount();
        GradeDocumentos->insertRow(r);
        QString textoValor = d.valor;
        try {
            if (!d.valor.isEmpty())
                textoValor = dinheiro(ValorXml(d.valor));
        } catch (const Exception &) {
        }
        const QStringList textos{d.modelo, d.chave, d.especie, d.serie, d.numero, d.dataEmissao, textoValor};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (d.Pendente())
                item->setForeground(QColor(Qt::red));
            GradeDocumentos->setItem(r, c, item);
        }
        pendente = pendente || d.Pendente();
    }
    pnlDocRefNaoEncontrado->setVisible(pendente);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::preencheTitulos()
{
    m_preenchendo = true;
    // The document's instalments are proposed; the clerk corrects them where they do not add up
    // to the document (an NF-e's as a CT-e's).
    sbInserirTitulo->setVisible(true);
    sbExcluirTitulo->setVisible(true);
    GradeTitulos->setRowCount(0);
    for (const TituloImportacao &t : Importacao.Titulos) {
        const int r = GradeTitulos->rowCount();
        GradeTitulos->insertRow(r);
        const qint64 fornecedor = t.fornecedor > 0 ? t.fornecedor : Importacao.Fornecedor;
        QString razao = Importacao.NomeEmitente;
        if (fornecedor != Importacao.Fornecedor) {
            TQuery q;
            q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ razao_social FROM erp_mat.fornecedor WHERE codigo_fornecedor = :F"));
            q.ParamByName(QStringLiteral("F"))->SetAsLargeInt(fornecedor);
            q.Open();
            razao = q.IsEmpty() ? QString() : q.Fields[0]->AsString();
        }
        const QStringList textos{QString::number(fornecedor), razao, t.duplicata, t.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                 dinheiro(t.valor), t.adiantamento > 0 ? QStringLiteral("Adiantamento") : QString()};
        for (int c = 0; c < tColunas; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // The document's own rows: supplier, due date and value; an advance taken in, nothing.
            const bool editavel = t.adiantamento == 0 && (c == tFornecedor || c == tVencimento || c == tValor);
            if (!editavel)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (t.adiantamento > 0)
                item->setForeground(QColor(Qt::blue));
            if (c == tValor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GradeTitulos->setItem(r, c, item);
        }
    }
    m_preenchendo = false;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leTitulos()
{
    for (int r = 0; r < GradeTitulos->rowCount() && r < Importacao.Titulos.size(); ++r) {
        TituloImportacao &t = Importacao.Titulos[r];
        if (t.adiantamento > 0)
            continue;
        auto texto = [&](int c) { return GradeTitulos->item(r, c) ? GradeTitulos->item(r, c)->text().trimmed() : QString(); };
        const qint64 fornecedor = texto(tFornecedor).toLongLong();
        t.fornecedor = fornecedor == Importacao.Fornecedor ? 0 : fornecedor;
        const QDate vencimento = QDate::fromString(texto(tVencimento), QStringLiteral("dd/MM/yyyy"));
        if (vencimento.isValid())
            t.vencimento = vencimento;
        // A cell refused as typed shows the title's value again; it is kept, never taken as 0.
        Currency valor;
        if (digitado(texto(tValor), valor))
            t.valor = valor;
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaExit()
{
    const int categoria = edt_CategoriaEntrada->Text().trimmed().toInt();
    TDateTime data = 0;
    try {
        data = edt_Data->Date();
    } catch (const Exception &) {
    }
    // The category's description (empty for none); Null when there is no such category.
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ coalesce(descricao, '') FROM erp_mat.categoria_nota_entrada\n"
                                 " WHERE sequencial_categoria_entrada = :C"));
    q.ParamByName(QStringLiteral("C"))->SetAsInteger(categoria);
    q.Open();
    lblCategoria->SetCaption(q.IsEmpty() ? QString() : q.Fields[0]->AsString());
    atualizaPreenchimento();
    if (categoria > 0 && q.IsEmpty()) {
        edt_CategoriaEntrada->setFocus();
        MessageDlg(U("Categoria de entrada não cadastrada"), mtError, {mbOK});
        return;
    }
    if (categoria <= 0 || data == 0)
        return;
    if (m_mapeado) {
        // Another category after the mapping: the rows stay as mapped; the category's switches,
        // panels and a CT-e's titles follow it, so that what is saved is what is shown.
        if (categoria == Importacao.Categoria)
            return;
        // The PIS/COFINS rates the mapping let be typed are the first category's.
        permiteAlterarAliqPISCOFINS = false;
        try {
            Importacao.TrocaCategoria(categoria);
        } catch (const Exception &e) {
            MessageDlg(e.Message(), mtError, {mbOK});
            return;
        }
        m_categoria = CategoriaImportacao::Le(TDatabase::FindDatabase(QStringLiteral("Data_Base")), categoria);
        Grade->setColumnHidden(cNotaRemessa, !m_categoria.retornoRemessa);
        Vinculos->ExibePaineisCategoria(m_categoria);
        for (int r = 0; r < Grade->rowCount(); ++r)
            estadoTaxas(r);
        estadoColunas();
        preencheTitulos();
        HabilitaDesabilitaImpostoEntradaAutomatico();
        return;
    }
    leTitulos();  // what was typed stays, unless a carrier's rules give the titles
    try {
        Importacao.MapeiaCategoria(categoria, DateTimeToQDate(data));
    } catch (const Exception &e) {
        MessageDlg(e.Message(), mtError, {mbOK});
        return;
    }
    m_mapeado = true;
    // A learned PIS/COFINS situation of an NF-e mapped by hand: its rates may be typed.
    permiteAlterarAliqPISCOFINS = false;
    if (Importacao.Documento().tipo == TipoXml::NFe && !Importacao.Automatico)
        for (const LinhaImportacao &l : std::as_const(Importacao.Linhas))
            permiteAlterarAliqPISCOFINS = permiteAlterarAliqPISCOFINS || !l.pisCofinsPara.trimmed().isEmpty();
    HabilitaDesabilitaImpostoEntradaAutomatico();
    m_categoria = CategoriaImportacao::Le(TDatabase::FindDatabase(QStringLiteral("Data_Base")), categoria);
    Grade->setColumnHidden(cNotaRemessa, !m_categoria.retornoRemessa);
    Vinculos->ExibePaineisCategoria(m_categoria);
    preencheGrade();
    preencheTitulos();  // a carrier's CT-e: its instalment rules
}

namespace {

// The unit a material is kept in stock in; none while the row has no material.
QString UnidadeEstoque(qint64 material)
{
    if (material <= 0)
        return {};
    return RetornaCampo(QStringLiteral("erp_mat.material"), QStringLiteral("codigo_unidade_medida"), QStringLiteral("codigo_material"),
                        material)
        .toString();
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::preencheGrade()
{
    m_preenchendo = true;
    Grade->setRowCount(0);
    for (const LinhaImportacao &l : Importacao.Linhas) {
        const int r = Grade->rowCount();
        Grade->insertRow(r);
        const QStringList textos{l.produtoDe, l.descricao, quantia(l.quantidade), l.unidadeDe, dinheiro(l.valor),
                                 dinheiro(l.valorLiquido), l.material > 0 ? QString::number(l.material) : QString(),
                                 l.descricaoMaterial, l.quantidadeCaixa > 0 ? QString::number(l.quantidadeCaixa) : QString(),
                                 estoque(l.quantidade), quantia(l.fator), estoque(l.QuantidadeConvertida()), l.cfopDe,
                                 l.cfopPara, l.icmsDe, l.icmsPara, taxa(l.aliquotaIcms), taxa(l.reducaoIcms), l.ipiDe, l.ipiPara,
                                 taxa(l.aliquotaIpi), l.pisCofinsDe, l.pisCofinsPara, taxa(l.aliquotaPis), taxa(l.aliquotaCofins),
                                 l.notaRemessa, l.unidadeMaterial, UnidadeEstoque(l.material), QString()};
        for (int c = 0; c < cColunas; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            const bool editavel = c == cMaterial || c == cFator || c == cCfopPara || c == cIcmsPara || c == cIpiPara ||
                                  c == cPisCofinsPara || c == cNotaRemessa || c == cUnidadeMaterial || c == cQtdeCxPc ||
                                  c == cReducaoIcms;
            if (!editavel)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // Quantities, amounts and rates line up on the right.
            static constexpr int numeros[] = {cQtde, cValor, cLiquido, cQtdeCompra, cFator, cQtdeEstoque, cAliquotaIcms,
                                              cReducaoIcms, cAliquotaIpi, cAliquotaPis, cAliquotaCofins};
            if (std::find(std::begin(numeros), std::end(numeros), c) != std::end(numeros))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == cAgrupar) {
                item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                item->setCheckState(l.agrupar ? Qt::Checked : Qt::Unchecked);
            }
            Grade->setItem(r, c, item);
        }
        estadoTaxas(r);
    }
    m_preenchendo = false;
    estadoColunas();
    HabilitaDesabilitaColunasImpostoAuto();
}

int TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::tipoTributacao(int imposto, const QString &codigo)
{
    const QString chave = QString::number(imposto) + u'|' + codigo.trimmed();
    const auto it = m_tiposTributacao.constFind(chave);
    if (it != m_tiposTributacao.constEnd())
        return *it;
    int tipo = 0;
    if (!codigo.trimmed().isEmpty()) {
        try {
            tipo = ValidaSituacaoDigitada(ImpostoGrade(imposto), codigo.trimmed()).tipo;
        } catch (const EImportacaoXml &) {
            tipo = 0;  // a code the company does not have is no taxed situation
        }
    }
    m_tiposTributacao.insert(chave, tipo);
    return tipo;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::estadoTaxas(int r)
{
    if (r < 0 || r >= Importacao.Linhas.size() || r >= Grade->rowCount())
        return;
    LinhaImportacao &l = Importacao.Linhas[r];
    const bool cte = Importacao.Documento().tipo == TipoXml::CTe;
    const bool anterior = m_preenchendo;
    m_preenchendo = true;
    auto aplica = [&](int coluna, Currency &aliquota, bool tributado, bool livre) {
        QTableWidgetItem *it = Grade->item(r, coluna);
        if (!it)
            return;
        // A CT-e under a situation that is not taxed has no rate.
        if (cte && !tributado) {
            aliquota = Currency();
            it->setText(taxa(aliquota));
        }
        const bool editavel = livre || (cte && tributado);
        it->setFlags(editavel ? it->flags() | Qt::ItemIsEditable : it->flags() & ~Qt::ItemIsEditable);
    };
    aplica(cAliquotaIcms, l.aliquotaIcms, cte && tipoTributacao(iIcms, l.icmsPara) == 1, false);
    aplica(cAliquotaIpi, l.aliquotaIpi, cte && tipoTributacao(iIpi, l.ipiPara) == 1, false);
    const bool pisCofins = cte && tipoTributacao(iPisCofins, l.pisCofinsPara) == 1;
    aplica(cAliquotaPis, l.aliquotaPis, pisCofins, permiteAlterarAliqPISCOFINS);
    aplica(cAliquotaCofins, l.aliquotaCofins, pisCofins, permiteAlterarAliqPISCOFINS);
    m_preenchendo = anterior;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::estadoColunas()
{
    Grade->setColumnHidden(cQtdeCxPc, !m_categoria.quantidadeCaixa);
    // Returns and complements may change the quantities; otherwise they follow the document and
    // the factor.
    const bool quantidades = m_categoria.devolucao || m_categoria.complemento;
    m_preenchendo = true;
    for (int r = 0; r < Grade->rowCount(); ++r)
        for (int c : {cQtdeCompra, cQtdeEstoque})
            if (QTableWidgetItem *it = Grade->item(r, c))
                it->setFlags(quantidades ? it->flags() | Qt::ItemIsEditable : it->flags() & ~Qt::ItemIsEditable);
    m_preenchendo = false;
    // "% Redução" for an ICMS situation of the document (the current row's) taxed with a base reduction.
    bool reducao = false;
    const int r = Grade->currentRow() < 0 ? 0 : Grade->currentRow();
    if (r < Importacao.Linhas.size()) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ coalesce(codigo_tipo_tributacao, 0), coalesce(codigo_tipo_reducao, 0)\n"
                                     "  FROM erp_fis.situacao_tributaria WHERE codigo_situacao_tributaria = :S"));
        const QString de = Importacao.Linhas[r].icmsDe.trimmed();
        q.ParamByName(QStringLiteral("S"))->SetAsString(de.isEmpty() ? QStringLiteral("0") : de);
        q.Open();
        reducao = !q.IsEmpty() && q.Fields[0]->AsInteger() == 1 && q.Fields[1]->AsInteger() != 0;
    }
    Grade->setColumnHidden(cReducaoIcms, !reducao);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaCelula(int r, int c)
{
    if (r < 0 || r >= Importacao.Linhas.size() || !Grade->item(r, c))
        return;
    LinhaImportacao &l = Importacao.Linhas[r];
    if (c == cAgrupar) {
        l.agrupar = Grade->item(r, c)->checkState() == Qt::Checked;
        return;
    }
    const QString v = Grade->item(r, c)->text().trimmed();
    TDatabase *db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    auto recusa = [&](const QString &anterior, const QString &mensagem) {
        m_preenchendo = true;
        Grade->item(r, c)->setText(anterior);
        m_preenchendo = false;
        MessageDlg(mensagem, mtError, {mbOK});
    };
    // The quantities that follow the purchase quantity and the factor, written again.
    auto mostraQuantidades = [&] {
        m_preenchendo = true;
        Grade->item(r, cQtde)->setText(quantia(l.quantidade));
        Grade->item(r, cQtdeCompra)->setText(estoque(l.quantidade));
        Grade->item(r, cFator)->setText(quantia(l.fator));
        Grade->item(r, cQtdeEstoque)->setText(estoque(l.QuantidadeConvertida()));
        m_preenchendo = false;
    };
    // The numbers typed: read in the session's language, or refused with the row's value shown again.
    if (c == cFator || c == cQtdeCompra || c == cQtdeEstoque || c == cAliquotaIcms || c == cReducaoIcms || c == cAliquotaIpi ||
        c == cAliquotaPis || c == cAliquotaCofins) {
        Currency *campo = c == cAliquotaIcms   ? &l.aliquotaIcms
                          : c == cReducaoIcms  ? &l.reducaoIcms
                          : c == cAliquotaIpi  ? &l.aliquotaIpi
                          : c == cAliquotaPis  ? &l.aliquotaPis
                          : c == cAliquotaCofins ? &l.aliquotaCofins
                                                 : nullptr;
        Currency n;
        if (!digitado(v, n) || n < Currency()) {
            const QString anterior = c == cFator        ? quantia(l.fator)
                                     : c == cQtdeCompra  ? estoque(l.quantidade)
                                     : c == cQtdeEstoque ? estoque(l.QuantidadeConvertida())
                                                         : taxa(*campo);
            recusa(anterior, valorInvalido(v));
            return;
        }
        if (c == cReducaoIcms && n > Currency()) {
            // A base reduction only for the situations that have one.
            const QString icms = l.icmsPara.trimmed().rightJustified(3, u'0');
            if (icms != QLatin1String("020") && icms != QLatin1String("070")) {
                l.reducaoIcms = Currency();
                recusa(taxa(l.reducaoIcms), U("Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!"));
                Grade->setCurrentCell(r, cIcmsPara);
                return;
            }
        }
        if (c == cFator) {
            // A new factor: the stock quantity is the purchase quantity times it again.
            l.fator = n > Currency() ? n : Currency::fromRaw(10000);
            l.quantidadeEstoque.reset();
        } else if (c == cQtdeCompra) {
            l.quantidade = n;
        } else if (c == cQtdeEstoque) {
            l.quantidadeEstoque = n;
        } else {
            *campo = n;
            m_preenchendo = true;
            Grade->item(r, c)->setText(taxa(n));
            m_preenchendo = false;
            return;
        }
        mostraQuantidades();
        return;
    }
    if (c == cQtdeCxPc) {
        bool ok = v.isEmpty();
        const int caixas = v.isEmpty() ? 0 : v.toInt(&ok);
        if (!ok || caixas < 0) {
            recusa(l.quantidadeCaixa > 0 ? QString::number(l.quantidadeCaixa) : QString(), valorInvalido(v));
            return;
        }
        l.quantidadeCaixa = caixas;
        return;
    }
    if (c == cIcmsPara || c == cIpiPara || c == cPisCofinsPara) {
        QString &campo = c == cIcmsPara ? l.icmsPara : c == cIpiPara ? l.ipiPara : l.pisCofinsPara;
        if (v == campo.trimmed())
            return;
        if (!v.isEmpty()) {
            SituacaoDigitada s;
            try {
                s = ValidaSituacaoDigitada(c == cIcmsPara ? iIcms : c == cIpiPara ? iIpi : iPisCofins, v);
            } catch (const Exception &e) {
                recusa(campo, e.Message());
                return;
            }
            if (c == cPisCofinsPara) {
                // The situation's default rates; a base not given yet is the row's net value.
                if (s.aliquotaPis) {
                    l.aliquotaPis = *s.aliquotaPis;
                    if (l.basePis == Currency() && l.aliquotaPis > Currency())
                        l.basePis = l.valorLiquido;
                }
                if (s.aliquotaCofins) {
                    l.aliquotaCofins = *s.aliquotaCofins;
                    if (l.baseCofins == Currency() && l.aliquotaCofins > Currency())
                        l.baseCofins = l.valorLiquido;
                }
                m_preenchendo = true;
                Grade->item(r, cAliquotaPis)->setText(taxa(l.aliquotaPis));
                Grade->item(r, cAliquotaCofins)->setText(taxa(l.aliquotaCofins));
                m_preenchendo = false;
            }
        }
        campo = v;
        estadoTaxas(r);
        return;
    }
    try {
        if (c == cCfopPara && !v.isEmpty() && v != l.cfopPara) {
            ValidaCfopCadastrado(db, Importacao.Documento().tipo, Importacao.Cabecalho().numeroNota, l.cfopDe, v, Importacao.UfEmitente,
                                 Importacao.UfEmpresa,
                                 m_categoria.transporteInterestadual && ExcecaoUfCategoria(db, Importacao.UfEmpresa, Importacao.Categoria));
            l.cfopPara = v;
        } else if (c == cUnidadeMaterial && v.toUpper() != l.unidadeMaterial.toUpper()) {
            // A conversion unit of the material, and its factor.
            ValidaUnidadeMaterial(db, l.material, v);
            l.unidadeMaterial = v.toUpper();
            TQuery f;
            f.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ fator::text FROM erp_mat.conversao_unidade\n"
                                         " WHERE codigo_material = :M AND upper(unidade_medida_conversao) = :U"));
            f.ParamByName(QStringLiteral("M"))->SetAsLargeInt(l.material);
            f.ParamByName(QStringLiteral("U"))->SetAsString(l.unidadeMaterial);
            f.Open();
            if (!f.IsEmpty() && !f.Fields[0]->AsString().isEmpty())
                l.fator = ValorXml(f.Fields[0]->AsString());
            m_preenchendo = true;
            Grade->item(r, c)->setText(l.unidadeMaterial);
            Grade->item(r, cFator)->setText(quantia(l.fator));
            m_preenchendo = false;
        } else if (c == cNotaRemessa) {
            if (v.isEmpty()) {
                l.notaRemessa.clear();
                l.sequencialNotaSaida = 0;
            } else if (v != l.notaRemessa) {
                l.sequencialNotaSaida = 0;
                l.sequencialNotaSaida = NotaRemessaDoFornecedor(db, Importacao.Fornecedor, l.material, v);
                l.notaRemessa = v;
            }
        }
    } catch (const Exception &e) {
        recusa(c == cCfopPara ? l.cfopPara : c == cUnidadeMaterial ? l.unidadeMaterial : l.notaRemessa, e.Message());
    }
}

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PesquisaColuna(int coluna)
{
    int tipo = -1;
    switch (coluna) {
    case cMaterial: tipo = 0; break;
    case cCfopPara: tipo = 1; break;
    case cIcmsPara: tipo = 2; break;
    case cIpiPara: tipo = 3; break;
    case cPisCofinsPara: tipo = 4; break;
    case cNotaRemessa: tipo = 10; break;
    case cUnidadeMaterial: tipo = 7; break;
    default: return false;
    }
    const bool imposto = tipo >= 1 && tipo <= 4;
    if (Importacao.Documento().tipo != TipoXml::NFe || (imposto && Importacao.Automatico))
        return false;
    const int r = Grade->currentRow();
    if (r < 0 || r >= Importacao.Linhas.size())
        return false;
    const LinhaImportacao &l = Importacao.Linhas[r];
    TDatabase *db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    ContextoPesquisa ctx;
    ctx.empresa = Importacao.Empresa;
    ctx.categoria = Importacao.Categoria;
    ctx.tipo = Importacao.Documento().tipo;
    ctx.cfopDe = l.cfopDe;
    ctx.ufEmitente = Importacao.UfEmitente;
    ctx.ufEmpresa = Importacao.UfEmpresa;
    ctx.excecaoUf = m_categoria.transporteInterestadual && ExcecaoUfCategoria(db, Importacao.UfEmpresa, Importacao.Categoria);
    ctx.ordens = Importacao.OrdensCompra;
    ctx.material = l.material;
    ctx.fornecedor = Importacao.Fornecedor;
    const PesquisaImportacao p = PesquisaCodigo(tipo, ctx);
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    TValoresParametros parametros;
    for (const auto &[nome, valor] : p.parametros)
        parametros.append({nome, valor});
    const QVariant v = F_PesquisaGlobal5->Open(p.sql, 1, p.colunaBusca, 3, pgWordSearch, QString(), parametros);
    if (v.isNull() || v.toString().trimmed().isEmpty() || !Grade->item(r, coluna))
        return false;
    Grade->item(r, coluna)->setText(v.toString().trimmed());
    if (coluna == cMaterial) {
        // The material rule, then the linked orders' say on its application.
        leGrade();
        LinhaImportacao &m = Importacao.Linhas[r];
        AplicaOrdensCompra(db, Importacao.Empresa, Importacao.OrdensCompra, m);
        m_preenchendo = true;
        Grade->item(r, cDescricaoMaterial)->setText(m.descricaoMaterial);
        Grade->item(r, cFator)->setText(quantia(m.fator));
        Grade->item(r, cUnidadeMaterial)->setText(m.unidadeMaterial);
        Grade->item(r, cUnidadeEstoque)->setText(UnidadeEstoque(m.material));
        m_preenchendo = false;
        Vinculos->MostraDistribuicao(&m);
    }
    return true;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leGrade()
{
    for (int r = 0; r < Grade->rowCount() && r < Importacao.Linhas.size(); ++r) {
        LinhaImportacao &l = Importacao.Linhas[r];
        auto texto = [&](int c) { return Grade->item(r, c) ? Grade->item(r, c)->text().trimmed() : QString(); };
        const qint64 material = texto(cMaterial).toLongLong();
        if (material != l.material) {
            // The material rule; a code without material leaves the row without one, as the save refuses it.
            l.material = material;
            l.descricaoMaterial.clear();
            try {
                AplicaMaterial(TDatabase::FindDatabase(QStringLiteral("Data_Base")), Importacao.Empresa, l);
            } catch (const EImportacaoXml &) {
            }
        }
        Currency fator;
        if (digitado(texto(cFator), fator))
            l.fator = fator > Currency() ? fator : Currency::fromRaw(10000);
        l.cfopPara = texto(cCfopPara);
        l.icmsPara = texto(cIcmsPara);
        l.ipiPara = texto(cIpiPara);
        l.pisCofinsPara = texto(cPisCofinsPara);
    }
}

qint64 TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_GravaClick()
{
    TDateTime entrada = 0, emissao = 0;
    try {
        entrada = edt_Data->Date();
        emissao = edt_DataEmi->Date();
    } catch (const Exception &) {
    }
    const int categoria = edt_CategoriaEntrada->Text().trimmed().toInt();
    if (m_mapeado && categoria <= 0) {
        // The field emptied after the mapping: the rows' category is not the one shown.
        edt_CategoriaEntrada->setFocus();
        MessageDlg(U(" - Operação não realizada! Categoria de Entrada deve ser informada."), mtError, {mbOK});
        return 0;
    }
    if (categoria != Importacao.Categoria) {
        if (m_mapeado) {
            // Typed and not confirmed yet: confirmed now, as leaving the field would.
            leTitulos();
            edt_CategoriaEntradaExit();
            if (categoria != Importacao.Categoria)
                return 0;  // refused with its message
        } else {
            Importacao.Categoria = categoria;
        }
    }
    leGrade();
    const QString numero = Importacao.Cabecalho().numeroNota;
    Importacao.Confirma = [](const QString &pergunta) {
        return MessageDlg(pergunta, mtConfirmation, {mbYes, mbNo}) == mrYes;
    };
    try {
        leTitulos();
        Vinculos->Aplica();
        NotaGerada = Importacao.Importa(entrada == 0 ? QDate() : DateTimeToQDate(entrada),
                                        emissao == 0 ? QDate() : DateTimeToQDate(emissao));
    } catch (const Exception &e) {
        MessageDlg(e.Message(), mtError, {mbOK});
        return 0;
    }
    if (Importacao.Fechada)
        MessageDlg(QStringLiteral("Documento ") + numero + QStringLiteral(" - Dados Importados com sucesso."), mtInformation, {mbOK});
    else
        MessageDlg(QStringLiteral("Documento ") + numero + U(" - Importado com inconsistências!") + QStringLiteral("\n") +
                       Importacao.ErroFechamento,
                   mtWarning, {mbOK});
    SetModalResult(mrOk);
    Close();
    return NotaGerada;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_NovoClick()
{
    // The divergences the tax authority reported on today's imports of the company; the
    // document's own totals that disagree are told first.
    const QList<QString> d = Importacao.Divergencias();
    if (!d.isEmpty())
        MessageDlg(QStringList(d).join(QLatin1Char('\n')), mtInformation, {mbOK});
    ImprimeDivergenciasXml(TDatabase::FindDatabase(QStringLiteral("Data_Base")), Importacao.Empresa);
}

namespace {

// The list's "Multi CTe" tab: the CT-e the multi-CT-e integration brought back for the company's load
// lists and not finished, with the incoming invoice that has each one's key; "Importar Multi CTe"
// imports the current row unattended (its failure goes to the row's "Erro").
void AbaMultiCTe(TF_Nota_Entrada_Novo &lista)
{
    auto *aba = new TTabSheet(lista.pgPrincipal, QStringLiteral("tsMultiCTe"), QStringLiteral("Multi CTe"));
    auto *layout = new QVBoxLayout(aba);
    auto *grade = new QTableWidget(0, 9, aba);
    grade->setObjectName(QStringLiteral("GradeMultiCTe"));
    grade->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Documento"), U("Série"), QStringLiteral("Chave de Acesso"),
                                      U("Data Emissão"), U("Situação"), QStringLiteral("Erro"), QStringLiteral("Nota Entrada"),
                                      U("Emissão Nota Entrada")});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    AjustaTitulos(grade);
    auto *botoes = new QHBoxLayout;
    auto *atualiza = new TButton(aba, QStringLiteral("btnAtualizarMultiCTE"), QStringLiteral("&Atualizar"));
    auto *importa = new TButton(aba, QStringLiteral("btnImportarMultiCTE"), QStringLiteral("Importar Multi CTe"));
    auto *posiciona = new TButton(aba, QStringLiteral("btnPosicinarInconcistencia"), U("Posicionar na Inconsistência"));
    botoes->addWidget(atualiza);
    botoes->addWidget(importa);
    botoes->addWidget(posiciona);
    botoes->addStretch(1);
    layout->addWidget(grade, 1);
    layout->addLayout(botoes);
    TF_Nota_Entrada_Novo *l = &lista;
    auto carrega = [l, grade] {
        grade->setRowCount(0);
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "/*PRG# 1757*/ SELECT i.id_item_multicte, i.cte_numero, i.cte_serie, i.cte_chave_acesso, i.cte_data_emissao,\n"
            "       CASE i.cte_situacao WHEN 'A' THEN 'Autorizada' WHEN 'C' THEN 'Cancelada' WHEN 'G' THEN 'Denegada'\n"
            "            WHEN 'R' THEN 'Rejeitada' ELSE i.cte_situacao END, i.cte_log_erros, n.nota_entrada, n.data_emissao\n"
            "       , 'MultiCTe' AS tipo, n.sequencial_nota_entrada, n.situacao\n"
            "  FROM erp_ven.item_multicte i\n"
            "  JOIN erp_ven.romaneio r ON r.sequencial_romaneio = i.sequencial_romaneio\n"
            "  LEFT JOIN erp_mat.nota_entrada n ON n.codigo_empresa = r.codigo_empresa AND n.chave_acesso = i.cte_chave_acesso\n"
            "        AND coalesce(n.situacao, 'A') <> 'C'\n"
            " WHERE r.codigo_empresa = :E AND coalesce(i.cte_finalizado, 0) = 0 AND i.cte_chave_acesso IS NOT NULL\n"
            "UNION ALL\n"
            // A complementary CT-e, once the tax authority reported it addressed to the company.
            "SELECT c.id_multicte_complementar, c.cte_numero, c.cte_serie, c.cte_chave_acesso, c.cte_data_emissao,\n"
            "       CASE c.cte_situacao WHEN 'A' THEN 'Autorizada' WHEN 'C' THEN 'Cancelada' WHEN 'G' THEN 'Denegada'\n"
            "            WHEN 'R' THEN 'Rejeitada' ELSE c.cte_situacao END, c.cte_log_erros, n.nota_entrada, n.data_emissao,\n"
            "       'MultiCTe Complementar', n.sequencial_nota_entrada, n.situacao\n"
            "  FROM erp_ven.multicte_complementar c\n"
            "  LEFT JOIN erp_mat.nota_entrada n ON n.codigo_empresa = :E AND n.chave_acesso = c.cte_chave_acesso\n"
            "        AND coalesce(n.situacao, 'A') <> 'C'\n"
            " WHERE coalesce(c.cte_finalizado, 0) = 0 AND c.cte_chave_acesso IS NOT NULL\n"
            "   AND EXISTS (SELECT 1 FROM erp_fis.mde_consultaretorno m WHERE m.codigo_empresa = :E AND m.chave = c.cte_chave_acesso)\n"
            " ORDER BY 5 DESC, 1 DESC"));
        q.ParamByName(QStringLiteral("E"))->SetAsLargeInt(l->EmpresaEscolhida());
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const int r = grade->rowCount();
            grade->insertRow(r);
            auto *tipo = new QTableWidgetItem(q.Fields[9]->AsString());
            tipo->setData(Qt::UserRole, q.Fields[0]->AsLargeInt());
            tipo->setData(Qt::UserRole + 1, q.Fields[10]->AsLargeInt());
            tipo->setData(Qt::UserRole + 2, q.Fields[11]->AsString());
            grade->setItem(r, 0, tipo);
            for (int c = 1; c < 9; ++c) {
                QString texto = q.Fields[c]->AsString();
                if ((c == 4 || c == 8) && !q.Fields[c]->IsNull())
                    texto = DateTimeToQDate(q.Fields[c]->AsDateTime()).toString(QStringLiteral("dd/MM/yyyy"));
                grade->setItem(r, c, new QTableWidgetItem(texto));
            }
        }
    };
    atualiza->OnClick = [carrega](TObject *) { carrega(); };
    importa->OnClick = [l, grade, carrega](TObject *) {
        const int r = grade->currentRow();
        if (r < 0 || !grade->item(r, 0))
            return;
        const qint64 item = grade->item(r, 0)->data(Qt::UserRole).toLongLong();
        const bool complementar = grade->item(r, 0)->text().toUpper() == QLatin1String("MULTICTE COMPLEMENTAR");
        const ResultadoMultiCTe resultado = ImportaMultiCTe(TDatabase::FindDatabase(QStringLiteral("Data_Base")),
                                                            static_cast<int>(l->EmpresaEscolhida()), item, {}, complementar);
        carrega();
        if (resultado.nota > 0 && resultado.erro.isEmpty())
            l->AbreNota(resultado.nota);
    };
    // On the row's document: its incoming invoice (opened in the editor while open or divergent), or
    // the addressed document on the "Importação XML" tab when none has its key. The list's search
    // bar keeps what the user typed.
    posiciona->OnClick = [l, grade](TObject *) {
        const int r = grade->currentRow();
        if (r < 0 || !grade->item(r, 0))
            return;
        const qint64 nota = grade->item(r, 0)->data(Qt::UserRole + 1).toLongLong();
        const QString situacao = grade->item(r, 0)->data(Qt::UserRole + 2).toString();
        const QString chave = grade->item(r, 3) ? grade->item(r, 3)->text() : QString();
        if (nota <= 0) {
            if (QWidget *xml = l->findChild<QWidget *>(QStringLiteral("tsImportacaoXml"))) {
                l->pgPrincipal->setCurrentWidget(xml);
                for (QTableWidget *g : xml->findChildren<QTableWidget *>())
                    for (int i = 0; i < g->rowCount(); ++i)
                        for (int c = 0; c < g->columnCount(); ++c)
                            if (g->item(i, c) && g->item(i, c)->text() == chave) {
                                g->setCurrentCell(i, c);
                                return;
                            }
            }
            return;
        }
        l->pgPrincipal->setCurrentWidget(l->tsNotaEntrada);
        l->AbreNota(nota);
        if (situacao == QLatin1String("A") || situacao == QLatin1String("D"))
            l->B_AlteraClick(nullptr);
    };
    QObject::connect(grade, &QTableWidget::cellDoubleClicked, posiciona, [posiciona](int, int) { posiciona->Click(); });
    QObject::connect(lista.pgPrincipal, &QTabWidget::currentChanged, aba, [aba, lista = l, carrega](int) {
        if (lista->pgPrincipal->currentWidget() == aba)
            carrega();
    });
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnPreviewClick()
{
    try {
        AbreArquivo(DanfeDaChave(nullptr, Importacao.Empresa, Importacao.Cabecalho().chaveAcesso));
    } catch (const Exception &e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
}

TF_Notas_Destinadas_Mde::TF_Notas_Destinadas_Mde(QObject *AOwner, const QStringList &chaves, bool cte)
    : TForm(AOwner), m_cte(cte)
{
    SetName(QStringLiteral("F_Notas_Destinadas_Mde"));
    SetCaption(U("Manifestação do Destinatário"));
    SetPosition(poDesktopCenter);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new TLabel(this, QString(), QStringLiteral("Chaves")));
    Chaves = new TMemo(this, QStringLiteral("Chaves"));
    Chaves->SetText(chaves.join(QLatin1Char('\n')));
    Chaves->SetReadOnly(true);
    raiz->addWidget(Chaves);
    raiz->addWidget(new TLabel(this, QString(), QStringLiteral("Evento")));
    Evento = new TComboBox(this, QStringLiteral("Evento"));
    if (cte) {
        Evento->Items->Add(QStringLiteral("Desacordo"));
        Evento->SetItemIndex(0);
        Evento->setEnabled(false);
    } else {
        for (const char *e : {"Conhecimento da Operação", "Confirmação da Operação", "Desconhecimento da Operação",
                              "Operação não realizada"})
            Evento->Items->Add(U(e));
        Evento->SetItemIndex(0);
    }
    raiz->addWidget(Evento);
    raiz->addWidget(new TLabel(this, QString(), QStringLiteral("Justificativa")));
    Justificativa = new TEdit(this, QStringLiteral("Justificativa"));
    raiz->addWidget(Justificativa);
    auto *botoes = new QHBoxLayout;
    OK = new TButton(this, QStringLiteral("OK"), QStringLiteral("OK"));
    Cancela = new TButton(this, QStringLiteral("Cancela"), QStringLiteral("Cancela"));
    botoes->addStretch(1);
    botoes->addWidget(OK);
    botoes->addWidget(Cancela);
    raiz->addLayout(botoes);
    OK->OnClick = [this](TObject *) { SetModalResult(mrOk); };
    Cancela->OnClick = [this](TObject *) { SetModalResult(mrCancel); };
}

QString DescricaoEventoManifesto(const QString &evento)
{
    const QString e = evento.trimmed().toUpper();
    if (e == QLatin1String("1") || e == QLatin1String("CO"))
        return U("Confirmação da Operação");
    if (e == QLatin1String("2") || e == QLatin1String("CC"))
        return U("Ciência da Operação");
    if (e == QLatin1String("3") || e == QLatin1String("DO"))
        return QStringLiteral("Desconhecimento");
    if (e == QLatin1String("4") || e == QLatin1String("OR"))
        return U("Operação não Realizada");
    if (e == QLatin1String("X"))
        return QStringLiteral("Desacordo");
    return {};
}

TF_HistoricoManifesto::TF_HistoricoManifesto(QObject *AOwner, const QString &chave) : TForm(AOwner), m_chave(chave)
{
    SetName(QStringLiteral("F_HistoricoManifesto"));
    SetCaption(U("Histórico de Manifestação do Destinatário"));
    SetPosition(poDesktopCenter);
    resize(900, 480);
    auto *raiz = new QVBoxLayout(this);
    Grade = new QTableWidget(0, 5, this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setHorizontalHeaderLabels({QStringLiteral("Chave"), QStringLiteral("Evento"), QStringLiteral("Data Evento"),
                                      U("Usuário"), QStringLiteral("Justificativa")});
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    AjustaTitulos(Grade);
    raiz->addWidget(Grade, 2);
    raiz->addWidget(new TLabel(this, QString(), QStringLiteral("Retorno Web Service")));
    RetornoWebService = new TMemo(this, QStringLiteral("RetornoWebService"));
    RetornoWebService->SetReadOnly(true);
    raiz->addWidget(RetornoWebService, 1);
    auto *botoes = new QHBoxLayout;
    B_Sair = new TButton(this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    botoes->addStretch(1);
    botoes->addWidget(B_Sair);
    raiz->addLayout(botoes);
    B_Sair->OnClick = [this](TObject *) { SetModalResult(mrOk); };
    QObject::connect(Grade, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
        RetornoWebService->SetText(r >= 0 && r < m_retornos.size() ? m_retornos.at(r).left(512) : QString());
    });
}

void TF_HistoricoManifesto::Abre()
{
    Grade->setRowCount(0);
    m_retornos.clear();
    TQuery q;
    q.SQL.SetText(QStringLiteral("/*PRG# 1757*/ SELECT chave_acesso, evento, data_evento, usuario, justificativa, webservice_retorno\n"
                                 "  FROM erp_nfe.historico_manifesto WHERE chave_acesso = :CHAVE\n"
                                 " ORDER BY data_evento DESC, id_historico_manifesto DESC"));
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsString(m_chave);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const int r = Grade->rowCount();
        Grade->insertRow(r);
        Grade->setItem(r, 0, new QTableWidgetItem(q.Fields[0]->AsString()));
        Grade->setItem(r, 1, new QTableWidgetItem(DescricaoEventoManifesto(q.Fields[1]->AsString())));
        Grade->setItem(r, 2, new QTableWidgetItem(q.Fields[2]->AsString()));
        Grade->setItem(r, 3, new QTableWidgetItem(q.Fields[3]->AsString()));
        Grade->setItem(r, 4, new QTableWidgetItem(q.Fields[4]->AsString()));
        m_retornos << q.Fields[5]->AsString();
    }
    if (Grade->rowCount() > 0)
        Grade->setCurrentCell(0, 0);
}

int TF_Notas_Destinadas_Mde::ItemEvento() const { return m_cte ? 4 : Evento->ItemIndex(); }

namespace {

// The list's "Importação XML" tab: the NF-e and CT-e addressed to the company and not entered yet,
// ticked and then manifested, downloaded or entered (each through the import form); a supplier's XML
// file can also be imported directly.
void AbaImportacaoXml(TF_Nota_Entrada_Novo &lista)
{
    auto *aba = new TTabSheet(lista.pgPrincipal, QStringLiteral("tsImportacaoXml"), U("Importação XML"));
    auto *layout = new QVBoxLayout(aba);
    // The emission period of the documents shown.
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new TLabel(aba, QStringLiteral("lbPeriodoEmissao"), U("Período Emissão")));
    auto *dataInicial = new TDateEdit(aba, QStringLiteral("cxDataInicial"));
    auto *dataFinal = new TDateEdit(aba, QStringLiteral("cxDataFinal"));
    periodo->addWidget(dataInicial);
    periodo->addWidget(new TLabel(aba, QStringLiteral("lbPeriodoEmissaoAte"), U("até")));
    periodo->addWidget(dataFinal);
    periodo->addStretch(1);
    layout->addLayout(periodo);
    auto *grade = new QTableWidget(0, 13, aba);
    grade->setObjectName(QStringLiteral("GradeImportacaoXml"));
    grade->setHorizontalHeaderLabels({QString(), U("Situação"), U("Série"), QStringLiteral("Documento"), QStringLiteral("Valor Total"),
                                      QStringLiteral("CNPJ / CPF"), QStringLiteral("Nome Emitente"), QStringLiteral("XML"),
                                      U("Emissão"), QStringLiteral("Esp."), QStringLiteral("Chave"), QStringLiteral("MDe"),
                                      QStringLiteral("Multi Cte")});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AjustaTitulos(grade);
    layout->addWidget(grade, 3);
    // The legend of the rows' colours.
    auto *legenda = new QHBoxLayout;
    for (const auto &[nome, texto, cor] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
             {"lblPendente", "Pendente", "#ff0000"},
             {"lblManifestado", "Manifestado", "#ff00ff"},
             {"lblManifestadoConfirmado", "Manifestado e Confirmado", "#008000"},
             {"lblManifestadoDesconhecimento", "Manifestado - Desconhecimento ou Operação não realizada", "#000000"},
             {"lblXmlBaixado", "XML Baixado", "#0000ff"}}) {
        auto *rotulo = new TLabel(aba, QString::fromLatin1(nome), U(texto));
        rotulo->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(cor)));
        legenda->addWidget(rotulo);
    }
    legenda->addStretch(1);
    layout->addLayout(legenda);
    // The buttons on two rows: on one they are wider than the screen.
    auto *botoes = new QHBoxLayout;
    auto botao = [&](const char *nome, const char *legenda) {
        auto *b = new TButton(aba, QString::fromLatin1(nome), U(legenda));
        botoes->addWidget(b);
        return b;
    };
    auto *todos = botao("b_SelecionarTodos", "Selecionar Todos");
    auto *nenhum = botao("b_DesmarcarTodos", "Desmarcar Todos");
    auto *inverte = botao("b_InverterSelecao", "Inverter Seleção");
    auto *mde = botao("b_mde", "Manifestação");
    auto *baixa = botao("b_download", "Forçar download do XML no servidor");
    botoes->addStretch(1);
    layout->addLayout(botoes);
    botoes = new QHBoxLayout;
    auto *gera = botao("b_importa_nota", "&Gerar Nota Entrada");
    gera->setToolTip(QStringLiteral("Importar XML e Gerar Documento de Entrada"));
    auto *arquivo = botao("btnImportarArquivoXml", "Importar &Arquivo XML...");
    auto *historico = botao("btnHistoricoManifesto", "Histórico de Manifestação");
    historico->setToolTip(U("Clique aqui para visualizar os Detalhes da Manifestação"));
    auto *carga = botao("SpeedButton3", "Fazer carga do XML manualmente");
    auto *exporta = botao("b_Exporta_Xml", "Exportar XML em pasta local");
    auto *excel = botao("btnExportaExcel", "Exportar para Excel");
    botoes->addStretch(1);
    layout->addLayout(botoes);
    auto *registro = new QTextEdit(aba);
    registro->setObjectName(QStringLiteral("redtResultado"));
    registro->setReadOnly(true);
    layout->addWidget(registro, 1);
    TF_Nota_Entrada_Novo *l = &lista;

    auto escreve = [registro](const QList<LinhaLog> &linhas) {
        for (const LinhaLog &linha : linhas) {
            const QColor cor(int(linha.cor & 0xFF), int((linha.cor >> 8) & 0xFF), int((linha.cor >> 16) & 0xFF));
            registro->setTextColor(cor);
            registro->append(linha.texto);
        }
        QCoreApplication::processEvents();
    };
    // The period opens from the emission of the oldest document still to be entered up to today, so
    // that nothing pending is hidden; an empty or wrong date counts as today.
    auto periodoInicial = [l, dataInicial, dataFinal] {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "/*PRG# 1757*/ SELECT min(m.dhemi)::date FROM erp_fis.mde_consultaretorno m\n"
            " WHERE m.codigo_empresa = :E\n"
            "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada n WHERE n.chave_acesso = m.chave\n"
            "                      AND coalesce(n.situacao, 'A') <> 'C')"));
        q.ParamByName(QStringLiteral("E"))->SetAsLargeInt(l->EmpresaEscolhida());
        q.Open();
        const TDateTime hoje = DateOf(DataHoraServidor());
        dataInicial->SetDate(q.Fields[0]->IsNull() ? hoje : std::min(hoje, DateOf(q.Fields[0]->AsDateTime())));
        dataFinal->SetDate(hoje);
    };
    auto dataOuHoje = [](TDateEdit *e) {
        try {
            const TDateTime d = e->Date();
            if (d != 0)
                return DateTimeToQDate(d);
        } catch (const Exception &) {
        }
        return DateTimeToQDate(DataHoraServidor());
    };
    auto carrega = [l, grade, dataInicial, dataFinal, dataOuHoje] {
        grade->setRowCount(0);
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "/*PRG# 1757*/ SELECT m.situacao_nfe, m.serie, m.nnf, m.valor_total, m.cnpj_emitente,\n"
            "       coalesce(m.nome_emitente, (SELECT min(f.razao_social) FROM erp_mat.fornecedor f\n"
            "                                   WHERE f.cgc = m.cnpj_emitente), '<NÃO IDENTIFICADO>'),\n"
            "       CASE WHEN m.xml_download = 'S' THEN 'Sim' ELSE 'Não' END, m.dhemi, m.tipo_consulta, m.chave,\n"
            "       (SELECT h.evento FROM erp_nfe.historico_manifesto h WHERE h.chave_acesso = m.chave\n"
            "         ORDER BY h.id_historico_manifesto DESC LIMIT 1), m.cienciaoperacao_confirmada,\n"
            "       CASE WHEN EXISTS (SELECT 1 FROM erp_ven.item_multicte i WHERE i.cte_chave_acesso = m.chave)\n"
            "            THEN 'Sim' ELSE 'Não' END\n"
            "  FROM erp_fis.mde_consultaretorno m\n"
            " WHERE m.codigo_empresa = :E\n"
            "   AND m.dhemi >= CAST(:DATA_INICIAL AS date) AND m.dhemi < CAST(:DATA_FINAL AS date) + 1\n"
            "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada n WHERE n.chave_acesso = m.chave\n"
            "                      AND coalesce(n.situacao, 'A') <> 'C')\n"
            " ORDER BY m.id_mdeconsultaretorno DESC"));
        q.ParamByName(QStringLiteral("E"))->SetAsLargeInt(l->EmpresaEscolhida());
        q.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsString(dataOuHoje(dataInicial).toString(Qt::ISODate));
        q.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsString(dataOuHoje(dataFinal).toString(Qt::ISODate));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const int r = grade->rowCount();
            grade->insertRow(r);
            auto *marca = new QTableWidgetItem;
            marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            marca->setCheckState(Qt::Unchecked);
            grade->setItem(r, 0, marca);
            for (int c = 0; c < 10; ++c) {
                QString texto = q.Fields[c]->AsString();
                if (c == 7 && !q.Fields[c]->IsNull())
                    texto = DateTimeToQDate(q.Fields[c]->AsDateTime()).toString(QStringLiteral("dd/MM/yyyy"));
                else if (c == 3 && !q.Fields[c]->IsNull())
                    texto = dinheiro(q.Fields[c]->AsCurrency());
                grade->setItem(r, c + 1, new QTableWidgetItem(texto));
            }
            const QString evento = q.Fields[10]->AsString();
            grade->setItem(r, 11, new QTableWidgetItem(DescricaoEventoManifesto(evento)));
            grade->setItem(r, 12, new QTableWidgetItem(q.Fields[12]->AsString()));
            // The legend: red pending, fuchsia acknowledged, green confirmed, black unknown or not
            // carried out, blue downloaded; a document not authorised struck out.
            const bool ciencia = q.Fields[11]->AsString() == QLatin1String("S");
            const bool xml = q.Fields[6]->AsString() == QLatin1String("Sim");
            QColor cor(Qt::black);
            if (!ciencia)
                cor = QColor(255, 0, 0);
            else if (xml && !evento.isEmpty())
                cor = QColor(0, 0, 255);
            else if (evento == QLatin1String("2") || evento == QLatin1String("CC"))
                cor = QColor(255, 0, 255);
            else if (evento == QLatin1String("1") || evento == QLatin1String("CO"))
                cor = QColor(0, 128, 0);
            const bool autorizada = q.Fields[0]->AsString().toUpper() == QLatin1String("AUTORIZADA");
            for (int c = 1; c < grade->columnCount(); ++c) {
                QTableWidgetItem *i = grade->item(r, c);
                i->setForeground(cor);
                if (!autorizada) {
                    QFont f = i->font();
                    f.setStrikeOut(true);
                    i->setFont(f);
                }
            }
        }
    };
    // The ticked rows' keys (authorised only, when asked) and their kind.
    auto marcadas = [grade](bool soAutorizadas, QString *tipo) {
        QStringList chaves;
        for (int r = 0; r < grade->rowCount(); ++r) {
            if (grade->item(r, 0)->checkState() != Qt::Checked)
                continue;
            if (soAutorizadas && grade->item(r, 1)->text().toUpper() != QLatin1String("AUTORIZADA"))
                continue;
            chaves << grade->item(r, 10)->text();
            if (tipo)
                *tipo = grade->item(r, 9)->text();
        }
        return chaves;
    };
    auto marcaTodas = [grade](int modo) {
        for (int r = 0; r < grade->rowCount(); ++r) {
            QTableWidgetItem *i = grade->item(r, 0);
            i->setCheckState(modo == 1 ? Qt::Checked
                             : modo == 0 ? Qt::Unchecked
                                         : (i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked));
        }
    };
    // Ticking a row of another kind than the rows ticked is refused.
    QObject::connect(grade, &QTableWidget::itemChanged, aba, [grade, escreve](QTableWidgetItem *item) {
        if (item->column() != 0 || item->checkState() != Qt::Checked)
            return;
        const QString tipo = grade->item(item->row(), 9) ? grade->item(item->row(), 9)->text() : QString();
        for (int r = 0; r < grade->rowCount(); ++r)
            if (r != item->row() && grade->item(r, 0)->checkState() == Qt::Checked && grade->item(r, 9)->text() != tipo) {
                escreve({{U("Não é permitido selecionar NF-e e CTe simultaneamente!"), clRed}});
                item->setCheckState(Qt::Unchecked);
                return;
            }
    });
    historico->OnClick = [l, grade](TObject *) {
        const int r = grade->currentRow();
        if (r < 0 || !grade->item(r, 10))
            return;
        auto *h = CreateForm<TF_HistoricoManifesto>(l, grade->item(r, 10)->text());
        h->Abre();
        h->ShowModal();
        h->Free();
    };
    todos->OnClick = [marcaTodas](TObject *) { marcaTodas(1); };
    nenhum->OnClick = [marcaTodas](TObject *) { marcaTodas(0); };
    inverte->OnClick = [marcaTodas](TObject *) { marcaTodas(2); };
    carga->OnClick = [l, registro, escreve](TObject *) {
        TOpenDialog dialogo(l);
        dialogo.Filter = QStringLiteral("xml|*.xml");
        if (!dialogo.Execute())
            return;
        QFile f(dialogo.FileName);
        if (!f.open(QIODevice::ReadOnly) || f.size() > 10 * 1024 * 1024) {
            registro->clear();
            escreve({{U("Arquivo XML não encontrado ou maior que 10 MB: ") + dialogo.FileName, clRed}});
            return;
        }
        registro->clear();
        escreve(CarregaXmlNoServico(int(l->EmpresaEscolhida()), f.readAll()));
    };
    exporta->OnClick = [l](TObject *) { AbreExportacaoXmlNotas(l, l->EmpresaEscolhida()); };
    excel->OnClick = [grade](TObject *) {
        if (grade->rowCount() > 0)
            ExportaGridExcel(grade);
    };
    for (TDateEdit *data : {dataInicial, dataFinal})
        QObject::connect(data, &QLineEdit::editingFinished, aba, [carrega] { carrega(); });
    mde->OnClick = [l, registro, marcadas, escreve, carrega](TObject *) {
        QString tipo;
        const QStringList chaves = marcadas(false, &tipo);
        registro->clear();
        if (chaves.isEmpty()) {
            escreve({{U("Nenhuma nota foi selecionada para Manifestar!"), clRed}});
            return;
        }
        auto *dialogo = CreateForm<TF_Notas_Destinadas_Mde>(l, chaves, tipo.toUpper() == QLatin1String("CTE"));
        const bool ok = dialogo->ShowModal() == mrOk;
        const int evento = dialogo->ItemEvento();
        const QString justificativa = dialogo->Justificativa->Text();
        dialogo->Free();
        if (!ok)
            return;
        escreve(ManifestaDestinatario(TDatabase::FindDatabase(QStringLiteral("Data_Base")), int(l->EmpresaEscolhida()), chaves,
                                      evento, justificativa, tipo));
        carrega();
    };
    baixa->OnClick = [l, registro, marcadas, escreve, carrega](TObject *) {
        registro->clear();
        escreve(BaixaXmlDestinados(TDatabase::FindDatabase(QStringLiteral("Data_Base")), int(l->EmpresaEscolhida()),
                                   marcadas(true, nullptr)));
        carrega();
    };
    // An addressed document's XML (downloaded first when it was not) through the import form.
    auto importa = [l](const QByteArray &xml) {
        auto *form = CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(l, TDatabase::FindDatabase(QStringLiteral("Data_Base")));
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = form;
        try {
            form->Carrega(xml, static_cast<int>(l->EmpresaEscolhida()));
        } catch (const Exception &) {
            form->Free();
            throw;
        }
        form->ShowModal();
        const qint64 nota = form->NotaGerada;
        form->Free();
        return nota;
    };
    gera->OnClick = [l, registro, marcadas, escreve, carrega, importa](TObject *) {
        const QStringList chaves = marcadas(true, nullptr);
        registro->clear();
        if (chaves.isEmpty()) {
            escreve({{QStringLiteral("Nenhuma nota foi selecionada para gerar a entrada!"), clRed}});
            return;
        }
        if (chaves.size() > 10) {
            escreve({{U("Não é permitido selecionar mais que 10 notas simultaneamente!"), clRed}});
            return;
        }
        TDatabase *db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
        const int empresa = int(l->EmpresaEscolhida());
        qint64 ultima = 0;
        for (const QString &chave : chaves) {
            auto xml = [&] {
                TQuery q;
                q.SQL.SetText(QStringLiteral("/*PRG# 1757*/ SELECT x.arquivo_xml, (SELECT h.evento FROM erp_nfe.historico_manifesto h\n"
                                             "  WHERE h.chave_acesso = :C ORDER BY h.id_historico_manifesto DESC LIMIT 1)\n"
                                             "  FROM erp_fis.mde_consultaretorno m LEFT JOIN erp_fis.mde_xmlnfe x ON x.chave = m.chave\n"
                                             " WHERE m.codigo_empresa = :E AND m.chave = :C"));
                q.ParamByName(QStringLiteral("C"))->SetAsString(chave);
                q.ParamByName(QStringLiteral("E"))->SetAsInteger(empresa);
                q.Open();
                return QPair<QString, QString>(q.Fields[0]->AsString(), q.Fields[1]->AsString());
            };
            QPair<QString, QString> dados = xml();
            if (dados.first.isEmpty()) {
                escreve({{U("O XML está sendo baixado. É necessário aguardar o fim do download. Chave de acesso: ") + chave, clBlue}});
                escreve(BaixaXmlDestinados(db, empresa, {chave}));
                dados = xml();
                if (dados.first.isEmpty()) {
                    escreve({{U("XML não encontrado! Chave de acesso: ") + chave, clRed},
                             {U("Não foi gerado Entrada para a Chave de acesso: ") + chave, clRed}});
                    continue;
                }
            }
            if (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("DO"), QStringLiteral("OR"),
                            QStringLiteral("X")}.contains(dados.second)) {
                escreve({{U("Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento da Operação\", "
                            "\"Operação não realizada\" ou \"Desacordo(CTe)\"! Chave de acesso: ") + chave, clRed},
                         {U("Não foi gerado Entrada para a Chave de acesso: ") + chave, clRed}});
                continue;
            }
            try {
                const qint64 nota = importa(dados.first.toUtf8());
                if (nota > 0)
                    ultima = nota;
            } catch (const Exception &e) {
                escreve({{e.Message(), clRed},
                         {QStringLiteral("Erro ao importar XML: ") + e.Message() + QStringLiteral(" - Chave de Acesso: ") + chave,
                          clRed}});
                break;
            }
        }
        carrega();
        if (ultima > 0)
            l->AbreNota(ultima);
    };
    arquivo->OnClick = [l, importa](TObject *) {
        TOpenDialog dialogo(l);
        dialogo.Title = QStringLiteral("Arquivo XML do fornecedor");
        dialogo.Filter = QStringLiteral("XML (*.xml)|*.xml");
        if (!dialogo.Execute())
            return;
        QFile f(dialogo.FileName);
        if (f.size() > LimiteXmlFornecedor) {
            MessageDlg(U("O arquivo tem mais de 10 MB e não é um XML de NF-e ou CT-e: importação não realizada."), mtError, {mbOK});
            return;
        }
        if (!f.open(QIODevice::ReadOnly)) {
            MessageDlg(QStringLiteral("Não foi possível ler o arquivo ") + dialogo.FileName + QStringLiteral(": ") + f.errorString(),
                       mtError, {mbOK});
            return;
        }
        const QString nome = QFileInfo(dialogo.FileName).fileName();
        const QByteArray bytes = f.readAll();
        qint64 nota = 0;
        try {
            // A cancellation that came on its own: recorded, and what it cancels named.
            ArvoreXml arvore;
            try {
                arvore = LeArvoreXml(bytes);
            } catch (const EXmlFornecedor &e) {
                throw EImportacaoXml(e.Message());
            }
            if (EhEventoXml(arvore)) {
                const CancelamentoXml c =
                    RegistraCancelamentoXml(TDatabase::FindDatabase(QStringLiteral("Data_Base")), int(l->EmpresaEscolhida()), arvore);
                MessageDlg(nome + QStringLiteral(": ") + c.mensagem, c.nota > 0 ? mtWarning : mtInformation, {mbOK});
                if (c.nota > 0)
                    l->AbreNota(c.nota);
                return;
            }
            nota = importa(bytes);
        } catch (const Exception &e) {
            MessageDlg(nome + QStringLiteral(": ") + e.Message(), mtError, {mbOK});
            return;
        }
        if (nota > 0)
            l->AbreNota(nota);
    };
    QObject::connect(lista.pgPrincipal, &QTabWidget::currentChanged, aba,
                     [aba, lista = l, carrega, periodoInicial, dataInicial, dataFinal](int) {
                         if (lista->pgPrincipal->currentWidget() != aba)
                             return;
                         if (dataInicial->IsEmpty() && dataFinal->IsEmpty())
                             periodoInicial();
                         carrega();
                     });
}

}  // namespace

namespace {

// The invoices tab's "e&Doc" (the invoice's own electronic document in the console) and
// "Exportar para Excel" (the invoice grid as a spreadsheet).
void AcoesNotaEntrada(TF_Nota_Entrada_Novo &lista)
{
    auto *pagina = qobject_cast<QVBoxLayout *>(lista.tsNotaEntrada->layout());
    if (!pagina)
        return;
    auto *barra = new QHBoxLayout;
    auto *edoc = new TButton(lista.tsNotaEntrada, QStringLiteral("BtneDoc"), QStringLiteral("e&Doc"));
    edoc->setToolTip(QStringLiteral("Abrir gerenciador eDoc"));
    auto *excel = new TButton(lista.tsNotaEntrada, QStringLiteral("btn_ExportaExcelNotaEntrada"), QStringLiteral("Exportar para Excel"));
    auto *cancela = new TButton(lista.tsNotaEntrada, QStringLiteral("b_cancela_nota"), QStringLiteral("Cancelar Nota"));
    cancela->setToolTip(QStringLiteral("Cancela a Nota de Entrada selecionada"));
    barra->addWidget(edoc);
    barra->addWidget(excel);
    barra->addWidget(cancela);
    barra->addStretch(1);
    pagina->addLayout(barra);
    TF_Nota_Entrada_Novo *l = &lista;
    // Cancellation of the current invoice: the company's own NF-e in production through the ERP
    // issuer only; otherwise, confirmed, a closed invoice reopened (its stock, book and payables
    // undone) and the invoice cancelled, in one transaction.
    cancela->OnClick = [l](TObject *) {
        if (!l->Q_Nota_Entrada.Active() || l->Q_Nota_Entrada.IsEmpty())
            return;
        const qint64 nota = l->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
        TDatabase *db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ coalesce((SELECT min(f.emitente) FROM erp_nfe.nota_fiscal f\n"
                                     "                                WHERE f.sequencial_nota = :N), 1)"));
        q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
        q.Open();
        if (l->utiliza_nfe == 1 && l->tipo_ambiente == 1 && l->tipo_emissor == 1 && q.Fields[0]->AsInteger() == 0) {
            MessageDlg(QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor ERP."), mtInformation, {mbOK});
            return;
        }
        if (MessageDlg(QStringLiteral("Confirma o cancelamento da Nota de Entrada? "), mtConfirmation, {mbYes, mbNo}) != mrYes)
            return;
        try {
            TTransactionScope transacao(db);
            TQuery s;
            s.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = :N FOR UPDATE"));
            s.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
            s.Open();
            if (!s.IsEmpty() && s.Fields[0]->AsString() == QLatin1String("F"))
                notaentrada::TFechamentoNota(db).Reabre(nota);
            // An open invoice whose import settled its purchase orders gives back what it received.
            TQuery estorno;
            estorno.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ erp_mat.pkg_nota_entrada__estornaordemcompra(:N)"));
            estorno.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
            estorno.Open();
            TQuery u;
            u.SQL.SetText(QStringLiteral("UPDATE /*PRG# 1757*/ erp_mat.nota_entrada SET situacao = 'C' WHERE sequencial_nota_entrada = :N"));
            u.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
            u.ExecSQL();
            transacao.Commit();
        } catch (const Exception &e) {
            MessageDlg(e.Message(), mtError, {mbOK});
        }
        l->AbreNota(nota);
    };
    edoc->OnClick = [l](TObject *) {
        qint64 documento = 0;
        if (l->Q_Nota_Entrada.Active() && !l->Q_Nota_Entrada.IsEmpty()) {
            TQuery q;
            q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ id_nota_fiscal FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = :N"));
            q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(
                l->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt());
            q.Open();
            documento = q.IsEmpty() ? 0 : q.Fields[0]->AsLargeInt();
        }
        if (documento <= 0) {
            MessageDlg(U("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"), mtInformation, {mbOK});
            return;
        }
        {
            F_eDoc = CreateForm<TF_eDoc>(Application);
            F_eDoc->gerenciarNFe(documento);
            F_eDoc->Release();
            F_eDoc = nullptr;
        }
        const qint64 atual = l->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
        l->AbreNota(atual);
    };
    excel->OnClick = [l](TObject *) {
        if (l->Q_Nota_Entrada.Active() && !l->Q_Nota_Entrada.IsEmpty())
            ExportaGridExcel(l->cxGridNotaEntrada);
    };
}

}  // namespace

void RegistraImportacaoXmlNotaEntrada()
{
    static bool registrada = false;
    if (registrada)
        return;
    registrada = true;
    // The freight console's returned CT-e, entered on the server's date.
    frete::DefineImportacaoCTeMultiCTe([](qint64 empresa, qint64 item) {
        return ImportaMultiCTe(TDatabase::FindDatabase(QStringLiteral("Data_Base")), static_cast<int>(empresa), item,
                               DateTimeToQDate(DataHoraServidor()))
            .erro;
    });
    DefineAbaNotaEntrada([](TF_Nota_Entrada_Novo &lista) { AbaImportacaoXml(lista); });
    DefineAbaNotaEntrada([](TF_Nota_Entrada_Novo &lista) { AcoesNotaEntrada(lista); });
    DefineAbaNotaEntrada([](TF_Nota_Entrada_Novo &lista) { AbaMultiCTe(lista); });
}
