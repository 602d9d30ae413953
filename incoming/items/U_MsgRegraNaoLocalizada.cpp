#include "U_MsgRegraNaoLocalizada.h"

#include "DBCtrls.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

QPointer<TF_MsgRegraNaoLocalizada> F_MsgRegraNaoLocalizada;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Heights of the parts, as the dialog is laid out for all three groups.
constexpr int kTopo = 164, kRodape = 32, kIntervalo = 5, kMargem = 4;
constexpr int kAlturaIcms = 125, kAlturaIpi = 70, kAlturaPisCofins = 88;

}  // namespace

QString DescricaoNaturezaEstabelecimento(int natureza)
{
    switch (natureza) {
    case 1: return QStringLiteral("Distribuidor");
    case 2: return QStringLiteral("Fabricante");
    case 3: return U("Operador Logístico");
    case 4: return QStringLiteral("Importador");
    default: return {};
    }
}

QString DescricaoEnquadramentoEstabelecimento(int enquadramento)
{
    switch (enquadramento) {
    case 1: return QStringLiteral("Consumidor");
    case 2: return QStringLiteral("Simples Nacional");
    default: return {};
    }
}

TF_MsgRegraNaoLocalizada::TF_MsgRegraNaoLocalizada(QObject *AOwner, TDataSource *notaEntrada,
                                                   TDataSource *itemEntrada)
    : TForm(AOwner), m_nota(notaEntrada)
{
    SetName(QStringLiteral("F_MsgRegraNaoLocalizada"));
    SetCaption(U("ATENÇÃO"));
    SetPosition(poDesktopCenter);
    SetBorderStyle(bsSingle);
    SetBorderIcons({biSystemMenu});

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto campo = [](QWidget *pai, const char *nome, TDataSource *fonte, const char *coluna) {
        auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
        e->SetDataSource(fonte);
        e->SetDataField(QString::fromLatin1(coluna));
        e->SetReadOnly(true);
        e->SetTabStop(false);
        return e;
    };
    auto texto = [](QWidget *pai, const char *nome) {
        auto *e = new TEdit(pai, QString::fromLatin1(nome));
        e->SetReadOnly(true);
        e->SetTabStop(false);
        return e;
    };
    auto linha = [](QGridLayout *g, int r, const QString &legenda, QWidget *a, QWidget *b = nullptr) {
        auto *l = new TLabel(a->parentWidget(), QString(), legenda);
        g->addWidget(l, r, 0);
        if (b) {
            g->addWidget(a, r, 1);
            g->addWidget(b, r, 2);
        } else {
            g->addWidget(a, r, 1, 1, 2);
        }
    };

    // Top: the warning and the item.
    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kTopo);
    Panel1->setFocusPolicy(Qt::NoFocus);
    auto *topo = new QVBoxLayout(Panel1);
    topo->setContentsMargins(6, 6, 6, 4);
    auto *faixa = new TPanel(Panel1, QStringLiteral("Panel4"));
    faixa->SetColor(clWhite);
    auto *fl = new QHBoxLayout(faixa);
    Image1 = new TLabel(faixa, QStringLiteral("Image1"));
    Image1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(40, 40));
    Image1->setFixedSize(40, 40);
    Label1 = new TLabel(faixa, QStringLiteral("Label1"),
                        U("Não foram localizadas todas as Regras de Impostos necessárias para realizar a "
                          "entrada desse produto."));
    Label1->setWordWrap(true);
    Label1->SetFontColor(clRed);
    Label1->SetBold(true);
    fl->addWidget(Image1);
    fl->addWidget(Label1, 1);
    topo->addWidget(faixa);
    gbItem = new TGroupBox(Panel1, QStringLiteral("gbItem"), U(" Ítem da Nota Entrada "));
    auto *gi = new QGridLayout(gbItem);
    DBEditDataEntrada = campo(gbItem, "DBEditDataEntrada", notaEntrada, "DATA_ENTRADA");
    DBEditCategoria = campo(gbItem, "DBEditCategoria", notaEntrada, "SEQUENCIAL_CATEGORIA_ENTRADA");
    DBEditNomeCategoria = campo(gbItem, "DBEditNomeCategoria", notaEntrada, "NOME_CATEGORIA");
    DBEditMaterial = campo(gbItem, "DBEditMaterial", itemEntrada, "CODIGO_MATERIAL");
    DBEditNomeMaterial = campo(gbItem, "DBEditNomeMaterial", itemEntrada, "NOME_MATERIAL");
    for (TDBEdit *e : {DBEditCategoria, DBEditMaterial, DBEditDataEntrada})
        e->setFixedWidth(110);
    gi->setColumnStretch(2, 1);
    gi->addWidget(new TLabel(gbItem, QString(), QStringLiteral("Data Entrada")), 0, 0);
    gi->addWidget(DBEditDataEntrada, 0, 1);
    linha(gi, 1, QStringLiteral("Categoria"), DBEditCategoria, DBEditNomeCategoria);
    linha(gi, 2, QStringLiteral("Produto"), DBEditMaterial, DBEditNomeMaterial);
    topo->addWidget(gbItem, 1);
    raiz->addWidget(Panel1);

    // Middle: one group per missing rule.
    Panel2 = new TPanel(this, QStringLiteral("Panel2"));
    auto *meio = new QVBoxLayout(Panel2);
    meio->setContentsMargins(6, 0, 6, 0);
    meio->setSpacing(kIntervalo);
    gbICMS = new TGroupBox(Panel2, QStringLiteral("gbICMS"), U(" Regra de ICMS não localizada "));
    gbICMS->setFixedHeight(kAlturaIcms);
    auto *gc = new QGridLayout(gbICMS);
    gc->setColumnStretch(2, 1);
    DBEditUfOrigem = campo(gbICMS, "DBEditUfOrigem", notaEntrada, "UF_CLIENTE_FORNECEDOR");
    DBEditUfDestino = campo(gbICMS, "DBEditUfDestino", notaEntrada, "UF_EMPRESA");
    DBEditNcmIcms = campo(gbICMS, "DBEditNcmIcms", itemEntrada, "CODIGO_NCM");
    DBEdit6 = texto(gbICMS, "DBEdit6");
    DBEdit7 = texto(gbICMS, "DBEdit7");
    linha(gc, 0, QStringLiteral("UF Origem"), DBEditUfOrigem);
    linha(gc, 1, QStringLiteral("UF Destino"), DBEditUfDestino);
    linha(gc, 2, QStringLiteral("NCM"), DBEditNcmIcms);
    gc->addWidget(new TLabel(gbICMS, QString(), QStringLiteral("Natureza")), 0, 3);
    gc->addWidget(DBEdit6, 0, 4);
    gc->addWidget(new TLabel(gbICMS, QString(), QStringLiteral("Enquadramento")), 1, 3);
    gc->addWidget(DBEdit7, 1, 4);
    meio->addWidget(gbICMS);

    gbIPI = new TGroupBox(Panel2, QStringLiteral("gbIPI"), U(" Regra de IPI não localizada "));
    gbIPI->setFixedHeight(kAlturaIpi);
    auto *gp = new QGridLayout(gbIPI);
    gp->setColumnStretch(4, 1);
    DBEditNcmIpi = campo(gbIPI, "DBEditNcmIpi", itemEntrada, "CODIGO_NCM");
    DBEditFornecedorIpi = campo(gbIPI, "DBEditFornecedorIpi", notaEntrada, "CODIGO_FORNECEDOR");
    DBEditRazaoIpi = campo(gbIPI, "DBEditRazaoIpi", notaEntrada, "RAZAO_SOCIAL_FORNECEDOR");
    gp->addWidget(new TLabel(gbIPI, QString(), QStringLiteral("NCM")), 0, 0);
    gp->addWidget(DBEditNcmIpi, 0, 1);
    gp->addWidget(new TLabel(gbIPI, QString(), QStringLiteral("Fornecedor")), 0, 2);
    gp->addWidget(DBEditFornecedorIpi, 0, 3);
    gp->addWidget(DBEditRazaoIpi, 0, 4);
    meio->addWidget(gbIPI);

    gbPISCOFINS = new TGroupBox(Panel2, QStringLiteral("gbPISCOFINS"), U(" Regra de PIS/COFINS não localizada "));
    gbPISCOFINS->setFixedHeight(kAlturaPisCofins);
    auto *gs = new QGridLayout(gbPISCOFINS);
    gs->setColumnStretch(4, 1);
    DBEditNcmPisCofins = campo(gbPISCOFINS, "DBEditNcmPisCofins", itemEntrada, "CODIGO_NCM");
    DBEditFornecedorPis = campo(gbPISCOFINS, "DBEditFornecedorPis", notaEntrada, "CODIGO_FORNECEDOR");
    DBEditRazaoPis = campo(gbPISCOFINS, "DBEditRazaoPis", notaEntrada, "RAZAO_SOCIAL_FORNECEDOR");
    DBEdit15 = texto(gbPISCOFINS, "DBEdit15");
    gs->addWidget(new TLabel(gbPISCOFINS, QString(), QStringLiteral("NCM")), 0, 0);
    gs->addWidget(DBEditNcmPisCofins, 0, 1);
    gs->addWidget(new TLabel(gbPISCOFINS, QString(), QStringLiteral("Fornecedor")), 0, 2);
    gs->addWidget(DBEditFornecedorPis, 0, 3);
    gs->addWidget(DBEditRazaoPis, 0, 4);
    gs->addWidget(new TLabel(gbPISCOFINS, QString(), QStringLiteral("Enquadramento")), 1, 0);
    gs->addWidget(DBEdit15, 1, 1, 1, 2);
    meio->addWidget(gbPISCOFINS);
    meio->addStretch(1);
    raiz->addWidget(Panel2, 1);

    // Bottom: OK at the right.
    Panel3 = new TPanel(this, QStringLiteral("Panel3"));
    Panel3->setFixedHeight(kRodape);
    auto *rodape = new QHBoxLayout(Panel3);
    rodape->setContentsMargins(4, 2, 6, 2);
    rodape->addStretch(1);
    cxButton1 = new TButton(Panel3, QStringLiteral("cxButton1"), QStringLiteral("OK"));
    cxButton1->OnClick = [this](TObject *) { SetModalResult(mrOk); };
    rodape->addWidget(cxButton1);
    raiz->addWidget(Panel3);

    setFixedSize(618, 498);
}

void TF_MsgRegraNaoLocalizada::ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS)
{
    gbICMS->setVisible(FaltaICMS);
    gbIPI->setVisible(FaltaIPI);
    gbPISCOFINS->setVisible(FaltaPISCOFINS);

    int natureza = 0, enquadramento = 0;
    if (TDataSet *nota = m_nota ? m_nota->DataSet() : nullptr; nota && nota->Active()) {
        if (TField *f = nota->FindField(QStringLiteral("NATUREZA_ESTABELECIMENTO")))
            natureza = f->AsInteger();
        if (TField *f = nota->FindField(QStringLiteral("ENQUADRAMENTO")))
            enquadramento = f->AsInteger();
    }
    DBEdit6->SetText(DescricaoNaturezaEstabelecimento(natureza));
    DBEdit7->SetText(DescricaoEnquadramentoEstabelecimento(enquadramento));
    DBEdit15->SetText(DescricaoEnquadramentoEstabelecimento(enquadramento));

    // The height follows the groups shown: the top, the bottom bar, each shown group with its gap.
    int altura = kTopo + kRodape + kMargem;
    if (FaltaICMS)
        altura += kIntervalo + kAlturaIcms;
    if (FaltaIPI)
        altura += kIntervalo + kAlturaIpi;
    if (FaltaPISCOFINS)
        altura += kIntervalo + kAlturaPisCofins;
    setFixedSize(618, altura);
    ShowModal();
}
