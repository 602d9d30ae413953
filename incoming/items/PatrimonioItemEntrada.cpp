// The page "Patrimônio" of the incoming item editor and the asset rules the invoice editor calls on
// its item: the assets an item creates and keeps in line, the asset data fields, the units per cost
// object, the serial and plate list, the CIAP credit with its instalments and the depreciation base;
// also the presumed PIS/COFINS credit rate of an item.
#include "PatrimonioItemEntrada.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "Buttons.h"
#include "ConsultaItemEntrada.h"
#include "CalculoImpostosEntrada.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "DateTime.h"
#include "Format.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal2.h"

#include <QBoxLayout>
#include <QGridLayout>

#include <cmath>

using item_entrada::Valor;
using item_entrada::Executa;

namespace {

const QString kLinha = QStringLiteral("\r\n");

// The entry category's asset control of the invoice: the operation ("A", "T", "R"), empty without.
QString OperacaoPatrimonial(const QVariant &categoria)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ coalesce(controle_patrimonial, 0), operacao_controle_patrimonial FROM "
                                 "erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = :C"));
    q.ParamByName(QStringLiteral("C"))->SetAsVariant(categoria);
    q.Open();
    // A category that doesn't exist and one without asset control both give an empty text, so
    // callers need only compare with the letters they handle. Only the first letter of the stored
    // operation counts.
    if (q.IsEmpty() || q.Fields[0]->AsInteger() != 1)
        return {};
    return q.Fields[1]->AsString().left(1);
}

// Shared opening of the lookup window for this page. The focus moves to the field first, so the
// exit of the previously focused field runs before the search. resultado and pesquisa are column
// numbers from 1: what is returned and what is searched. The callers take Null as no choice.
QVariant Pesquisa(QWidget *campo, const QString &sql, int resultado, int pesquisa, const TValoresParametros &params = {})
{
    campo->setFocus();
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    return F_PesquisaGlobal2->Open(sql, resultado, pesquisa, 1, pgWordSearch, params);
}

// Enables or disables a widget and gives it the matching background. A widget that isn't a
// TControlBase has no such colour and is only switched.
void Cor(QWidget *w, bool habilita)
{
    w->setEnabled(habilita);
    if (auto *c = dynamic_cast<TControlBase *>(w))
        c->SetColor(habilita ? clWindow : clBtnFace);
}

}  // namespace

// ---- Building the page ---------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::CriaPaginaPatrimonio()
{
    // Controls come first, then each query with its update statements, then the handlers that tie
    // them to the item. The handlers go through Patrimonio and not p, because p ends with this
    // method while they run later. The other routines of the page dereference Patrimonio, so this
    // must have run before them.
    Patrimonio = new TPaginaPatrimonio;
    TPaginaPatrimonio &p = *Patrimonio;
    TDataSource *ds = &NotaDetalhe->DS_Item_Entrada;
    // Every edit made here is bound to the item's data source. The greatest width is at least 120:
    // an edit of 70 may grow to 120, while one of 220 is fixed at 220, which is why DBEdit21 gets
    // its own limit afterwards.
    auto edit = [&](QWidget *pai, const char *nome, const char *campo, int largura = 90) {
        auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMinimumWidth(largura);
        e->setMaximumWidth(std::max(largura, 120));
        return e;
    };
    auto botao = [&](QWidget *pai, const char *nome) {
        auto *b = new TSpeedButton(pai, QString::fromLatin1(nome));
        b->SetCaption(QStringLiteral("..."));
        return b;
    };
    // Captions are read as UTF-8 because they carry accents; object names are plain Latin letters.
    auto rotulo = [](QWidget *pai, const char *texto, const char *nome = "") {
        return new TLabel(pai, QString::fromLatin1(nome), QString::fromUtf8(texto));
    };

    auto *h = new QHBoxLayout(TabSheet1);
    h->setContentsMargins(2, 2, 2, 2);
    auto *esquerda = new QGridLayout;
    esquerda->setVerticalSpacing(2);
    p.lbCodigoBemInicial = rotulo(TabSheet1, "Código do Bem", "lbCodigoBemInicial");
    p.DBEdit34 = edit(TabSheet1, "DBEdit34", "CODIGO_BEM_INICIAL", 70);
    p.lbCodigoBem = rotulo(TabSheet1, "Código do Bem", "lbCodigoBem");
    p.DBEdit29 = edit(TabSheet1, "DBEdit29", "CODIGO_BEM", 70);
    p.SpeedButton8 = botao(TabSheet1, "SpeedButton8");
    p.DBEdit29->SetLookupButton(p.SpeedButton8);
    p.DBEdit21 = edit(TabSheet1, "DBEdit21", "DESCRICAO_BEM", 220);
    p.DBEdit21->setMaximumWidth(300);
    p.DBEdit21->SetCharCase(ecUpperCase);
    p.lbAcumulada = rotulo(TabSheet1, "Acumulada", "lbAcumulada");
    p.DBEdit32 = edit(TabSheet1, "DBEdit32", "VALOR_DEPRECIACAO_ACUMULADA");
    esquerda->addWidget(p.lbCodigoBemInicial, 0, 0);
    esquerda->addWidget(p.DBEdit34, 0, 1);
    esquerda->addWidget(p.lbCodigoBem, 0, 2);
    esquerda->addWidget(p.DBEdit29, 0, 3);
    esquerda->addWidget(p.SpeedButton8, 0, 4);
    esquerda->addWidget(rotulo(TabSheet1, "Descrição"), 1, 0);
    esquerda->addWidget(p.DBEdit21, 1, 1, 1, 4);
    p.pnlGeral = new TPanel(TabSheet1, QStringLiteral("pnlGeral"));
    {
        auto *g = new QGridLayout(p.pnlGeral);
        g->setContentsMargins(0, 0, 0, 0);
        g->setVerticalSpacing(2);
        p.DBEdit22 = edit(p.pnlGeral, "DBEdit22", "ID_CATEGORIA_BEM", 60);
        p.SpeedButton3 = botao(p.pnlGeral, "SpeedButton3");
        p.DBEdit22->SetLookupButton(p.SpeedButton3);
        p.lbCategoria = rotulo(p.pnlGeral, "", "lbCategoria");
        p.DBEdit25 = edit(p.pnlGeral, "DBEdit25", "CODIGO_MARCA_BEM", 60);
        p.B_Marca = botao(p.pnlGeral, "B_Marca");
        p.DBEdit25->SetLookupButton(p.B_Marca);
        p.lbMarca = rotulo(p.pnlGeral, "", "lbMarca");
        p.DBEdit24 = edit(p.pnlGeral, "DBEdit24", "CODIGO_MODELO_BEM", 60);
        p.SpeedButton4 = botao(p.pnlGeral, "SpeedButton4");
        p.DBEdit24->SetLookupButton(p.SpeedButton4);
        p.lbModelo = rotulo(p.pnlGeral, "", "lbModelo");
        int r = 0;
        // One grid row per entry: title, code, search button and the label for the description.
        // The label's minimum width keeps the columns from jumping when a description is filled
        // in.
        for (auto [titulo, e, b, l] : {std::tuple{"Categoria do Bem", p.DBEdit22, p.SpeedButton3, p.lbCategoria},
                                       std::tuple{"Marca", p.DBEdit25, p.B_Marca, p.lbMarca},
                                       std::tuple{"Modelo", p.DBEdit24, p.SpeedButton4, p.lbModelo}}) {
            g->addWidget(rotulo(p.pnlGeral, titulo), r, 0);
            g->addWidget(e, r, 1);
            g->addWidget(b, r, 2);
            l->setMinimumWidth(140);
            g->addWidget(l, r, 3);
            ++r;
        }
    }
    esquerda->addWidget(p.pnlGeral, 2, 0, 1, 5);
    esquerda->addWidget(p.lbAcumulada, 3, 0);
    esquerda->addWidget(p.DBEdit32, 3, 1);
    esquerda->setRowStretch(4, 1);
    h->addLayout(esquerda);

    p.pcPatrimonio = new TPageControl(TabSheet1, QStringLiteral("pcPatrimonio"));
    p.tsSeriePlaca = new TTabSheet(p.pcPatrimonio, QStringLiteral("tsSeriePlaca"), QStringLiteral("Série e Placa (Registro)"));
    p.tsCiap = new TTabSheet(p.pcPatrimonio, QStringLiteral("tsCiap"), QStringLiteral("CIAP"));
    p.tsDepreciacao = new TTabSheet(p.pcPatrimonio, QStringLiteral("tsDepreciacao"), QStringLiteral("Depreciação"));
    p.tsLocalizacao = new TTabSheet(p.pcPatrimonio, QStringLiteral("tsLocalizacao"), QStringLiteral("Localização"));
    p.tsAgregado = new TTabSheet(p.pcPatrimonio, QStringLiteral("tsAgregado"), QStringLiteral("Agregado"));
    h->addWidget(p.pcPatrimonio, 1);

    // Serial and plate of each asset the item created.
    {
        auto *v = new QVBoxLayout(p.tsSeriePlaca);
        v->setContentsMargins(2, 2, 2, 2);
        p.Q_SeriePlaca.SetName(QStringLiteral("Q_SeriePlaca"));
        // Seq. numbers the rows from 1 in the same order in which they are listed. The left join
        // keeps a row whose asset doesn't exist yet; its asset code is then Null.
        p.Q_SeriePlaca.SQL.SetText(QStringLiteral(
            "SELECT /*PRG #1757*/ row_number() OVER (ORDER BY ib.id_item_entrada_bem) AS seq, ib.id_item_entrada_bem, "
            "ib.sequencial_item_entrada, ib.id_bem, b.codigo_bem, ib.numero_serie, ib.numero_placa_registro "
            "FROM erp_mat.item_entrada_bem ib LEFT JOIN erp_fis.bem b ON b.id_bem = ib.id_bem "
            "WHERE ib.sequencial_item_entrada = :SEQUENCIAL_ITEM_ENTRADA ORDER BY ib.id_item_entrada_bem"));
        // Posted changes stay in memory until they are applied, and the AfterPost handler below
        // does that after each row.
        p.Q_SeriePlaca.SetCachedUpdates(true);
        p.Upd_SeriePlaca.ModifySQL.SetText(QStringLiteral(
            "UPDATE erp_mat.item_entrada_bem SET id_item_entrada_bem = :ID_ITEM_ENTRADA_BEM, sequencial_item_entrada = "
            ":SEQUENCIAL_ITEM_ENTRADA, id_bem = :ID_BEM, numero_serie = :NUMERO_SERIE, numero_placa_registro = "
            ":NUMERO_PLACA_REGISTRO WHERE id_item_entrada_bem = :OLD_ID_ITEM_ENTRADA_BEM"));
        p.Upd_SeriePlaca.InsertSQL.SetText(QStringLiteral(
            "INSERT INTO erp_mat.item_entrada_bem (id_item_entrada_bem, sequencial_item_entrada, id_bem, numero_serie, "
            "numero_placa_registro) VALUES (:ID_ITEM_ENTRADA_BEM, :SEQUENCIAL_ITEM_ENTRADA, :ID_BEM, :NUMERO_SERIE, "
            ":NUMERO_PLACA_REGISTRO)"));
        p.Upd_SeriePlaca.DeleteSQL.SetText(
            QStringLiteral("DELETE FROM erp_mat.item_entrada_bem WHERE id_item_entrada_bem = :OLD_ID_ITEM_ENTRADA_BEM"));
        p.Q_SeriePlaca.SetUpdateObject(&p.Upd_SeriePlaca);
        p.DS_SeriePlaca.SetDataSet(&p.Q_SeriePlaca);
        // Only the serial and the plate of existing rows are typed.
        p.Q_SeriePlaca.BeforeInsert = [](TDataSet *) { Abort(); };
        // Together with BeforeInsert this keeps the grid at the rows the database function made.
        // The insert and delete statements above are thus not reached by typing in this grid.
        p.Q_SeriePlaca.BeforeDelete = [](TDataSet *) { Abort(); };
        // The link to the item is written again before each post, so a row can't be stored under
        // another item.
        p.Q_SeriePlaca.BeforePost = [this](TDataSet *d) {
            d->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
        };
        // Each row is stored as soon as it is left, independently of when the item itself is
        // saved.
        p.Q_SeriePlaca.AfterPost = [this](TDataSet *) {
            TQuery &q = Patrimonio->Q_SeriePlaca;
            item_entrada::GravaNaHora(q);
        };
        p.dbgSeriePlaca = new TDBGrid(p.tsSeriePlaca, QStringLiteral("dbgSeriePlaca"));
        p.dbgSeriePlaca->SetDataSource(&p.DS_SeriePlaca);
        for (auto [campo, titulo] : {std::pair{"SEQ", "Seq."}, std::pair{"CODIGO_BEM", "Código do Bem"},
                                     std::pair{"NUMERO_SERIE", "Número Série"},
                                     std::pair{"NUMERO_PLACA_REGISTRO", "Placa / Registro"}}) {
            TColumn *c = p.dbgSeriePlaca->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
            // The sequence is calculated and the asset code comes from a join; neither is part of
            // the update statement, so typing there would be lost.
            c->ReadOnly = QByteArray(campo) == "SEQ" || QByteArray(campo) == "CODIGO_BEM";
        }
        v->addWidget(p.dbgSeriePlaca);
    }

    // The CIAP credit and its instalments.
    {
        auto *hh = new QHBoxLayout(p.tsCiap);
        hh->setContentsMargins(2, 2, 2, 2);
        p.pnlCiap = new TPanel(p.tsCiap, QStringLiteral("pnlCiap"));
        auto *g = new QGridLayout(p.pnlCiap);
        g->setContentsMargins(0, 0, 0, 0);
        g->setVerticalSpacing(2);
        p.cbGerarCIAP = new TDBCheckBox(p.pnlCiap, QStringLiteral("cbGerarCIAP"), QStringLiteral("Gerar CIAP"));
        p.cbGerarCIAP->SetDataSource(ds);
        p.cbGerarCIAP->SetDataField(QStringLiteral("GERAR_CIAP_BEM"));
        p.cbGerarCIAP->SetValueChecked(QStringLiteral("1"));
        p.cbGerarCIAP->SetValueUnchecked(QStringLiteral("0"));
        p.lbValorCredito = rotulo(p.pnlCiap, "Valor ICMS Unitário", "lbValorCredito");
        p.DBValorCredito = edit(p.pnlCiap, "DBValorCredito", "VALOR_BASE_CIAP_BEM");
        p.lbValorOriginal = rotulo(p.pnlCiap, "Valor Original CIAP", "lbValorOriginal");
        p.dbeValorOriginalCiap = edit(p.pnlCiap, "dbeValorOriginalCiap", "VALOR_ORIGINAL_CIAP_BEM");
        p.lbNumeroParcela = rotulo(p.pnlCiap, "Número Parcela(s)", "lbNumeroParcela");
        p.cbNumeroParcela = new TDBComboBox(p.pnlCiap, QStringLiteral("cbNumeroParcela"));
        p.cbNumeroParcela->SetStyle(csDropDownList);
        // The empty entry takes index 0, so that an entry's index equals its number of
        // instalments: index 12 is "12". The OnChange handler of this box relies on it.
        p.cbNumeroParcela->Items->Add(QString());
        for (int n = 1; n <= 48; ++n)
            p.cbNumeroParcela->Items->Add(QString::number(n));
        p.cbNumeroParcela->SetDataSource(ds);
        p.cbNumeroParcela->SetDataField(QStringLiteral("NUMERO_PARCELA_CIAP_BEM"));
        p.lbValorParcela = rotulo(p.pnlCiap, "Valor Parcela", "lbValorParcela");
        // Not bound to a field: the instalment value is only a working figure for the generation
        // and isn't stored in the item.
        p.edtValorParcela = new TEdit(p.pnlCiap, QStringLiteral("edtValorParcela"));
        p.edtValorParcela->setMaximumWidth(100);
        p.bGerarParcelas = new TSpeedButton(p.pnlCiap, QStringLiteral("bGerarParcelas"));
        p.bGerarParcelas->SetCaption(QStringLiteral("Gerar Parcelas"));
        g->addWidget(p.cbGerarCIAP, 0, 0, 1, 2);
        int r = 1;
        // The four pairs take rows 1 to 4 and leave r at 5 for the button, with the stretch in row
        // 6 beneath it.
        for (auto [l, w] : {std::pair<QWidget *, QWidget *>{p.lbValorCredito, p.DBValorCredito},
                            std::pair<QWidget *, QWidget *>{p.lbValorOriginal, p.dbeValorOriginalCiap},
                            std::pair<QWidget *, QWidget *>{p.lbNumeroParcela, p.cbNumeroParcela},
                            std::pair<QWidget *, QWidget *>{p.lbValorParcela, p.edtValorParcela}}) {
            g->addWidget(l, r, 0);
            g->addWidget(w, r++, 1);
        }
        g->addWidget(p.bGerarParcelas, r, 0, 1, 2);
        g->setRowStretch(r + 1, 1);
        hh->addWidget(p.pnlCiap);
        auto *v = new QVBoxLayout;
        p.Q_CiapBem.SetName(QStringLiteral("Q_CiapBem"));
        // Year and month aren't stored but counted from the acquisition date, one month per row
        // after the first. A purchase in November puts the third instalment in January of the next
        // year. The sum over all rows is repeated on each one, so the total can be read from any
        // of them.
        p.Q_CiapBem.SQL.SetText(QStringLiteral(
            "SELECT /*PRG #1757*/ c.id_item_entrada_bem_ciap, c.sequencial_item_entrada, c.numero_parcela, "
            "to_char(CAST(:DATA_AQUISICAO AS timestamp) + make_interval(months => CAST(row_number() OVER (ORDER BY "
            "c.numero_parcela) AS integer) - 1), 'YYYY') AS ano, to_char(CAST(:DATA_AQUISICAO AS timestamp) + "
            "make_interval(months => CAST(row_number() OVER (ORDER BY c.numero_parcela) AS integer) - 1), 'MM') AS mes, "
            "c.valor, sum(c.valor) OVER () AS total_parcelas FROM erp_mat.item_entrada_bem_ciap c "
            "WHERE c.sequencial_item_entrada = :SEQUENCIAL_ITEM_ENTRADA ORDER BY c.numero_parcela"));
        p.Q_CiapBem.SetCachedUpdates(true);
        // Only the value can be written back. Inserting and deleting are blocked below, since the
        // instalments are made and removed as a set by bGerarParcelasClick and excluirCiapItem.
        p.Upd_CiapBem.ModifySQL.SetText(QStringLiteral(
            "UPDATE erp_mat.item_entrada_bem_ciap SET valor = :VALOR WHERE id_item_entrada_bem_ciap = :OLD_ID_ITEM_ENTRADA_BEM_CIAP"));
        p.Q_CiapBem.SetUpdateObject(&p.Upd_CiapBem);
        p.DS_CiapBem.SetDataSet(&p.Q_CiapBem);
        p.Q_CiapBem.BeforeInsert = [](TDataSet *) { Abort(); };
        p.Q_CiapBem.BeforeDelete = [](TDataSet *) { Abort(); };
        // Runs at each opening, so format and total follow every reload by AbreCiap.
        p.Q_CiapBem.AfterOpen = [this](TDataSet *d) {
            d->FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral("R$ ,0.000;-R$ ,0.000"));
            Patrimonio->lbTotalCiap->SetCaption(
                FormatFloat(QStringLiteral("R$ ,0.000;-R$ ,0.000"), d->FieldByName(QStringLiteral("TOTAL_PARCELAS"))->AsFloat()));
        };
        // The total in the open rows dates from their loading. After a typed value has been
        // written, the sum is therefore asked of the database again, without reopening the grid
        // and losing the user's row.
        p.Q_CiapBem.AfterPost = [this](TDataSet *) {
            TQuery &q = Patrimonio->Q_CiapBem;
            item_entrada::GravaNaHora(q);
            const QVariant soma = Valor(QStringLiteral("SELECT /*PRG #1757*/ coalesce(sum(valor), 0) FROM "
                                                       "erp_mat.item_entrada_bem_ciap WHERE sequencial_item_entrada = :I"),
                                        {{QStringLiteral("I"), F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt()}});
            Patrimonio->lbTotalCiap->SetCaption(FormatFloat(QStringLiteral("R$ ,0.000;-R$ ,0.000"), soma.toDouble()));
        };
        p.cxgCiap = new TDBGrid(p.tsCiap, QStringLiteral("cxgCiap"));
        p.cxgCiap->SetDataSource(&p.DS_CiapBem);
        // Every column but the value is read-only here. Whether the value may be typed is decided
        // later by pcPatrimonioChange and cbGerarCIAPClick.
        for (auto [campo, titulo] : {std::pair{"NUMERO_PARCELA", "Parcela"}, std::pair{"ANO", "Ano"}, std::pair{"MES", "Mês"},
                                     std::pair{"VALOR", "Valor"}})
            p.cxgCiap->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo))->ReadOnly =
                QByteArray(campo) != "VALOR";
        v->addWidget(p.cxgCiap, 1);
        p.lbTotalCiap = rotulo(p.tsCiap, "", "lbTotalCiap");
        p.lbTotalCiap->setAlignment(Qt::AlignRight);
        v->addWidget(p.lbTotalCiap);
        hh->addLayout(v, 1);
    }

    // Depreciation.
    {
        auto *g = new QGridLayout(p.tsDepreciacao);
        p.pnlDepreciacao = new TPanel(p.tsDepreciacao, QStringLiteral("pnlDepreciacao"));
        auto *d = new QGridLayout(p.pnlDepreciacao);
        p.DBEdit31 = edit(p.pnlDepreciacao, "DBEdit31", "TAXA_DEPRECIACAO_BEM", 70);
        p.DBEdit27 = edit(p.pnlDepreciacao, "DBEdit27", "VIDA_UTIL_BEM", 70);
        d->addWidget(rotulo(p.pnlDepreciacao, "Taxa Anual"), 0, 0);
        d->addWidget(p.DBEdit31, 0, 1);
        d->addWidget(rotulo(p.pnlDepreciacao, "%"), 0, 2);
        d->addWidget(rotulo(p.pnlDepreciacao, "Vida Útil"), 1, 0);
        d->addWidget(p.DBEdit27, 1, 1);
        d->addWidget(rotulo(p.pnlDepreciacao, "ano(s)"), 1, 2);
        g->addWidget(p.pnlDepreciacao, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    }

    // Locations: one asset's place, and the item's units per cost object.
    {
        auto *v = new QVBoxLayout(p.tsLocalizacao);
        v->setContentsMargins(2, 2, 2, 2);
        p.pcLocalizacao = new TPageControl(p.tsLocalizacao, QStringLiteral("pcLocalizacao"));
        p.tsGeral = new TTabSheet(p.pcLocalizacao, QStringLiteral("tsGeral"), QStringLiteral("Geral"));
        p.TabSheet9 = new TTabSheet(p.pcLocalizacao, QStringLiteral("TabSheet9"), QStringLiteral("Objeto Custo"));
        v->addWidget(p.pcLocalizacao);
        auto *g = new QGridLayout(p.tsGeral);
        g->setVerticalSpacing(2);
        p.pnlObjetoCusto = new TPanel(p.tsGeral, QStringLiteral("pnlObjetoCusto"));
        {
            auto *o = new QHBoxLayout(p.pnlObjetoCusto);
            o->setContentsMargins(0, 0, 0, 0);
            p.DBEdit23 = edit(p.pnlObjetoCusto, "DBEdit23", "CODIGO_OBJETO_CUSTO_BEM", 60);
            p.SpeedButton7 = botao(p.pnlObjetoCusto, "SpeedButton7");
            p.DBEdit23->SetLookupButton(p.SpeedButton7);
            p.lbObjetoCusto = rotulo(p.pnlObjetoCusto, "", "lbObjetoCusto");
            o->addWidget(rotulo(p.pnlObjetoCusto, "Objeto Custo"));
            o->addWidget(p.DBEdit23);
            o->addWidget(p.SpeedButton7);
            o->addWidget(p.lbObjetoCusto, 1);
        }
        p.DBEdit28 = edit(p.tsGeral, "DBEdit28", "ID_LOCAL_BEM", 60);
        p.SpeedButton5 = botao(p.tsGeral, "SpeedButton5");
        p.DBEdit28->SetLookupButton(p.SpeedButton5);
        p.lbLocal = rotulo(p.tsGeral, "", "lbLocal");
        p.DBEdit33 = edit(p.tsGeral, "DBEdit33", "RESPONSAVEL_BEM", 200);
        p.SpeedButton6 = botao(p.tsGeral, "SpeedButton6");
        p.DBEdit33->SetLookupButton(p.SpeedButton6);
        p.DBMemo3 = new TDBMemo(p.tsGeral, QStringLiteral("DBMemo3"));
        p.DBMemo3->SetDataSource(ds);
        p.DBMemo3->SetDataField(QStringLiteral("OBSERVACAO_LOCAL_BEM"));
        p.DBMemo3->setMaximumHeight(36);
        g->addWidget(p.pnlObjetoCusto, 0, 0, 1, 4);
        g->addWidget(rotulo(p.tsGeral, "Local"), 1, 0);
        g->addWidget(p.DBEdit28, 1, 1);
        g->addWidget(p.SpeedButton5, 1, 2);
        g->addWidget(p.lbLocal, 1, 3);
        g->addWidget(rotulo(p.tsGeral, "Responsável"), 2, 0);
        g->addWidget(p.DBEdit33, 2, 1);
        g->addWidget(p.SpeedButton6, 2, 2);
        g->addWidget(rotulo(p.tsGeral, "Observações"), 3, 0);
        g->addWidget(p.DBMemo3, 3, 1, 1, 3);

        auto *o = new QHBoxLayout(p.TabSheet9);
        o->setContentsMargins(2, 2, 2, 2);
        p.Q_Localizacao_Bem.SetName(QStringLiteral("Q_Localizacao_Bem"));
        // The total is repeated on each row, so AfterOpen can read it from the current one.
        // Description and total are not written back: the update statements name only the table's
        // own columns.
        p.Q_Localizacao_Bem.SQL.SetText(QStringLiteral(
            "SELECT /*PRG #1757*/ l.id_localizacao_bem, l.sequencial_item_entrada, l.codigo_objeto_custo, l.quantidade, "
            "o.descricao, sum(l.quantidade) OVER () AS total_quantidade FROM erp_fis.localizacao_bem l JOIN erp_ger.objeto_custo o ON o.codigo_objeto_custo = "
            "l.codigo_objeto_custo WHERE l.sequencial_item_entrada = :SEQUENCIAL_ITEM_ENTRADA ORDER BY l.id_localizacao_bem"));
        p.Q_Localizacao_Bem.SetCachedUpdates(true);
        p.Upd_Localizacao_Bem.InsertSQL.SetText(QStringLiteral(
            "INSERT INTO erp_fis.localizacao_bem (id_localizacao_bem, sequencial_item_entrada, codigo_objeto_custo, quantidade) "
            "VALUES (:ID_LOCALIZACAO_BEM, :SEQUENCIAL_ITEM_ENTRADA, :CODIGO_OBJETO_CUSTO, :QUANTIDADE)"));
        p.Upd_Localizacao_Bem.ModifySQL.SetText(QStringLiteral(
            "UPDATE erp_fis.localizacao_bem SET codigo_objeto_custo = :CODIGO_OBJETO_CUSTO, quantidade = :QUANTIDADE "
            "WHERE id_localizacao_bem = :OLD_ID_LOCALIZACAO_BEM"));
        p.Upd_Localizacao_Bem.DeleteSQL.SetText(
            QStringLiteral("DELETE FROM erp_fis.localizacao_bem WHERE id_localizacao_bem = :OLD_ID_LOCALIZACAO_BEM"));
        p.Q_Localizacao_Bem.SetUpdateObject(&p.Upd_Localizacao_Bem);
        p.DS_Localizacao_Bem.SetDataSet(&p.Q_Localizacao_Bem);
        // Writing and then reopening makes AfterOpen run, which is where the footer total and the
        // check against the purchase quantity are. Without the reopening both would stay at the
        // old figures after a post or a deletion.
        auto grava = [this](TDataSet *) {
            TQuery &q = Patrimonio->Q_Localizacao_Bem;
            item_entrada::GravaNaHora(q);
            AbreLocalizacoes();
        };
        p.Q_Localizacao_Bem.AfterPost = grava;
        p.Q_Localizacao_Bem.AfterDelete = grava;
        // The key and the link to the item aren't columns of the grid, so a new row gets them
        // here, before the user types in it.
        p.Q_Localizacao_Bem.AfterInsert = [this](TDataSet *d) {
            d->FieldByName(QStringLiteral("ID_LOCALIZACAO_BEM"))->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_fis.sq_localizacao_bem")));
            d->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
        };
        p.Q_Localizacao_Bem.AfterOpen = [this](TDataSet *d) {
            TField *codigo = d->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
            // A typed code shows its active cost object's description; an unknown one is kept without.
            codigo->OnValidate = nullptr;
            // The state check keeps the description from being looked up when the field changes
            // outside editing.
            codigo->OnChange = [d](TField *f) {
                if (d->State() != dsEdit && d->State() != dsInsert)
                    return;
                d->FieldByName(QStringLiteral("DESCRICAO"))
                    ->SetAsVariant(RetornaCampo(QStringLiteral("erp_ger.objeto_custo"), QStringLiteral("descricao"),
                                                QStringLiteral("codigo_objeto_custo"), f->AsString(), QStringLiteral("ativo = 1")));
            };
            // The description comes from a join; it has to be writable for the handler above to
            // show it. The user still can't type there, as its grid column is read-only.
            d->FieldByName(QStringLiteral("DESCRICAO"))->SetReadOnly(false);
            // The units placed add up in the footer; more than the item's purchase quantity is refused.
            const double soma = d->IsEmpty() ? 0 : d->FieldByName(QStringLiteral("TOTAL_QUANTIDADE"))->AsFloat();
            // Kept for PassaBensObjetosCusto, which compares it with the purchase quantity before
            // the units are spread over the assets.
            qtde_objeto = soma;
            Patrimonio->lbTotalLocalizacao->SetCaption(FormatFloat(QStringLiteral("0"), soma));
            // Locations of 6 and 5 units against a purchase quantity of 10 add up to 11 and bring
            // up the message; 6 and 4 pass. An empty list has sum 0 and is not tested.
            if (soma > 0 && soma > V("QUANTIDADE_CONVERSAO")) {
                MessageDlg(QStringLiteral("A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! "),
                           mtError, {mbOK});
                // The list is also opened while its page isn't in front, and then the focus stays
                // where it is.
                if (Patrimonio->cxGrid1->isVisible())
                    Patrimonio->cxGrid1->SetFocus();
            }
        };
        p.cxGrid1 = new TDBGrid(p.TabSheet9, QStringLiteral("cxGrid1"));
        p.cxGrid1->SetDataSource(&p.DS_Localizacao_Bem);
        p.cxGrid1->AddColumn(QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("Objeto Custo"));
        p.cxGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"))->ReadOnly = true;
        p.cxGrid1->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"));
        auto *lado = new QVBoxLayout;
        p.b_AdicionaHistorico = new TSpeedButton(p.TabSheet9, QStringLiteral("b_AdicionaHistorico"));
        p.b_AdicionaHistorico->SetCaption(QStringLiteral("Adiciona"));
        p.b_AdicionaHistorico->setToolTip(QStringLiteral("Adiciona registro "));
        p.b_ExcluiHistorico = new TSpeedButton(p.TabSheet9, QStringLiteral("b_ExcluiHistorico"));
        p.b_ExcluiHistorico->SetCaption(QStringLiteral("Exclui"));
        p.b_ExcluiHistorico->setToolTip(QStringLiteral("Exclui registro "));
        p.b_ObjetoCustoHistorico = botao(p.TabSheet9, "b_ObjetoCustoHistorico");
        p.b_ObjetoCustoHistorico->setToolTip(QStringLiteral("Objeto Custo"));
        p.lbTotalLocalizacao = rotulo(p.TabSheet9, "", "lbTotalLocalizacao");
        lado->addWidget(p.b_AdicionaHistorico);
        lado->addWidget(p.b_ExcluiHistorico);
        lado->addWidget(p.b_ObjetoCustoHistorico);
        lado->addStretch();
        lado->addWidget(p.lbTotalLocalizacao);
        o->addWidget(p.cxGrid1, 1);
        o->addLayout(lado);
    }

    // The asset this one is aggregated to.
    {
        auto *g = new QGridLayout(p.tsAgregado);
        // A plain edit, because the user types the asset's code while the item stores its key in
        // ID_AGREGADO. The exit handler translates one into the other, and AjustaPaginaPatrimonio
        // translates back when an item is shown.
        p.DBEdit35 = new TEdit(p.tsAgregado, QStringLiteral("DBEdit35"));
        p.DBEdit35->setMaximumWidth(90);
        p.SpeedButton9 = botao(p.tsAgregado, "SpeedButton9");
        p.DBEdit35->SetLookupButton(p.SpeedButton9);
        p.lbAgregado = rotulo(p.tsAgregado, "", "lbAgregado");
        g->addWidget(rotulo(p.tsAgregado, "Bem a ser Agregado"), 0, 0);
        g->addWidget(p.DBEdit35, 0, 1);
        g->addWidget(p.SpeedButton9, 0, 2);
        g->addWidget(p.lbAgregado, 0, 3);
        g->setColumnStretch(3, 1);
        g->setRowStretch(1, 1);
    }

    // ---- handlers ----
    const QString ativos = QStringLiteral(
        "SELECT /*PRG #1757*/ descricao AS \"Descrição\", codigo_bem AS \"Código\" FROM erp_fis.bem WHERE data_baixa IS NULL "
        "ORDER BY descricao");
    // The asset of a return from repair: the item takes its data.
    p.DBEdit29->OnExit = [this](TObject *) {
        // An emptied code doesn't clear the data taken from an earlier asset.
        if (F("CODIGO_BEM")->AsString().isEmpty())
            return;
        TQuery b;
        // The left joins let an asset without brand, model, cost object or place through; only the
        // code has to match.
        b.SQL.SetText(QStringLiteral(
            "SELECT /*PRG #1757*/ b.*, c.descricao AS desc_categoria, ma.codigo_marca_bem, ma.descricao AS desc_marca_bem, "
            "mo.codigo_modelo_bem, mo.descricao AS desc_modelo_bem, o.descricao AS desc_objeto_custo, l.descricao AS desc_local "
            "FROM erp_fis.bem b LEFT JOIN erp_fis.categoria c ON c.id_categoria = b.id_categoria "
            "LEFT JOIN erp_fis.marca_bem ma ON ma.id_marca_bem = b.id_marca_bem LEFT JOIN erp_fis.modelo_bem mo ON "
            "mo.id_modelo_bem = b.id_modelo_bem LEFT JOIN erp_ger.objeto_custo o ON o.codigo_objeto_custo = "
            "b.codigo_objeto_custo LEFT JOIN erp_fis.local l ON l.id_local = b.id_local WHERE b.codigo_bem = :CODIGO_BEM"));
        b.ParamByName(QStringLiteral("CODIGO_BEM"))->SetAsString(F("CODIGO_BEM")->AsString());
        b.Open();
        if (b.IsEmpty() || !EmEdicao())
            return;
        auto c = [&](const char *n) { return b.FieldByName(QString::fromLatin1(n))->Value(); };
        // Each pair is a column of the query and the item field it goes to, such as
        // TAXA_DEPRECIACAO to TAXA_DEPRECIACAO_BEM. Brand and model come twice: the key from the
        // asset itself and the typed code from the joined tables. A further field to copy needs
        // its column in the query as well.
        const std::pair<const char *, const char *> copia[] = {
            {"DESCRICAO", "DESCRICAO_BEM"}, {"ID_BEM", "ID_BEM"}, {"COMPLEMENTO", "COMPLEMENTO_BEM"},
            {"ID_CATEGORIA", "ID_CATEGORIA_BEM"}, {"ID_MARCA_BEM", "ID_MARCA_BEM"}, {"ID_MODELO_BEM", "ID_MODELO_BEM"},
            {"NUMERO_SERIE", "NUMERO_SERIE_BEM"}, {"VALOR_BASE_DEPRECIACAO", "VALOR_BASE_DEPRECIACAO_BEM"},
            {"VIDA_UTIL", "VIDA_UTIL_BEM"}, {"TAXA_DEPRECIACAO", "TAXA_DEPRECIACAO_BEM"},
            {"VALOR_DEPRECIACAO_ACUMULADA", "VALOR_DEPRECIACAO_ACUMULADA"}, {"CODIGO_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO_BEM"},
            {"ID_LOCAL", "ID_LOCAL_BEM"}, {"RESPONSAVEL", "RESPONSAVEL_BEM"}, {"CODIGO_MARCA_BEM", "CODIGO_MARCA_BEM"},
            {"CODIGO_MODELO_BEM", "CODIGO_MODELO_BEM"}};
        for (const auto &[de, para] : copia)
            F(para)->SetAsVariant(c(de));
        // The descriptions belong to labels and not to item fields, so the loop above doesn't
        // cover them.
        Patrimonio->lbCategoria->SetCaption(c("DESC_CATEGORIA").toString());
        Patrimonio->lbMarca->SetCaption(c("DESC_MARCA_BEM").toString());
        Patrimonio->lbModelo->SetCaption(c("DESC_MODELO_BEM").toString());
        Patrimonio->lbObjetoCusto->SetCaption(c("DESC_OBJETO_CUSTO").toString());
        Patrimonio->lbLocal->SetCaption(c("DESC_LOCAL").toString());
    };
    // ativos is copied into the handler, which runs long after this method has returned. Assets
    // with a data_baixa are not offered.
    p.SpeedButton8->OnClick = [this, ativos](TObject *) {
        const QVariant codigo = Pesquisa(Patrimonio->DBEdit29, ativos, 2, 1);
        if (codigo.isNull() || !EmEdicao())
            return;
        F("CODIGO_BEM")->SetAsString(codigo.toString());
        // Setting the field from code doesn't run the exit event, so it is called to make the item
        // take the asset's data. The other search buttons of this page do the same.
        Patrimonio->DBEdit29->OnExit(Patrimonio->DBEdit29);
    };
    // The aggregated asset.
    p.DBEdit35->OnExit = [this](TObject *) {
        const QString codigo = Patrimonio->DBEdit35->Text().trimmed();
        if (codigo.isEmpty()) {
            // Emptying the box removes the link, while the label is cleared even when the item
            // isn't being edited.
            if (EmEdicao())
                F("ID_AGREGADO")->Clear();
            Patrimonio->lbAgregado->SetCaption(QString());
            return;
        }
        TQuery b;
        b.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ id_bem, descricao FROM erp_fis.bem WHERE codigo_bem = :CODIGO_BEM"));
        b.ParamByName(QStringLiteral("CODIGO_BEM"))->SetAsString(codigo);
        b.Open();
        if (b.IsEmpty() || !EmEdicao())
            return;
        // The label changes only together with the key, so it names the asset that the item really
        // points to.
        F("ID_AGREGADO")->SetAsVariant(b.Fields[0]->Value());
        Patrimonio->lbAgregado->SetCaption(b.Fields[1]->AsString());
    };
    p.SpeedButton9->OnClick = [this, ativos](TObject *) {
        const QVariant codigo = Pesquisa(Patrimonio->DBEdit35, ativos, 2, 1);
        if (codigo.isNull())
            return;
        // No check of the edit state is needed before this: the box isn't bound to the item, and
        // the exit handler checks before it writes the key.
        Patrimonio->DBEdit35->SetText(codigo.toString());
        Patrimonio->DBEdit35->OnExit(Patrimonio->DBEdit35);
    };
    // The asset category decides the depreciation: its rate gives the life (100 / rate) and locks both.
    p.DBEdit22->OnExit = [this](TObject *) {
        if (!EmEdicao())
            return;
        TQuery c;
        c.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ calcular_depreciacao, taxa_depreciacao, descricao FROM "
                                     "erp_fis.categoria WHERE id_categoria = :C"));
        c.ParamByName(QStringLiteral("C"))->SetAsLargeInt(F("ID_CATEGORIA_BEM")->AsLargeInt());
        c.Open();
        Patrimonio->lbCategoria->SetCaption(c.IsEmpty() ? QString() : c.Fields[2]->AsString());
        // A category that isn't found counts as one without depreciation, so the depreciation page
        // is hidden and the label emptied.
        const int calcula = c.IsEmpty() ? 0 : c.Fields[0]->AsInteger();
        F("CALCULAR_DEPRECIACAO")->SetAsInteger(calcula);
        if (calcula != 1) {
            Patrimonio->tsDepreciacao->SetTabVisible(false);
            return;
        }
        Patrimonio->tsDepreciacao->SetTabVisible(true);
        const double taxa = c.Fields[1]->AsFloat();
        // A rate of 20 gives a life of 5 years and a rate of 10 gives 10. A category rate of 0
        // would divide by zero; it leaves the item's own figures in place and both fields open for
        // typing.
        if (taxa != 0) {
            F("TAXA_DEPRECIACAO_BEM")->SetAsFloat(taxa);
            F("VIDA_UTIL_BEM")->SetAsFloat(100 / taxa);
        }
        for (TDBEdit *e : {Patrimonio->DBEdit31, Patrimonio->DBEdit27}) {
            // A rate set by the category isn't changed per item; with no such rate the user enters
            // it, and DBEdit31 derives the life from it.
            e->SetEnabled(taxa == 0);
            e->SetColor(taxa == 0 ? clWindow : clMenu);
        }
    };
    p.SpeedButton3->OnClick = [this](TObject *) {
        // The first column, the key, is returned while the search runs in the second, the
        // description.
        const QVariant id = Pesquisa(Patrimonio->DBEdit22,
                                     QStringLiteral("SELECT /*PRG #1757*/ id_categoria AS \"Categoria\", descricao AS \"Descrição\" "
                                                    "FROM erp_fis.categoria ORDER BY descricao"),
                                     1, 2);
        if (id.isNull() || !EmEdicao())
            return;
        F("ID_CATEGORIA_BEM")->SetAsVariant(id);
        Patrimonio->DBEdit22->OnExit(Patrimonio->DBEdit22);
    };
    p.DBEdit31->OnExit = [this](TObject *) {
        if (!EmEdicao())
            return;
        // A typed rate of 25 gives a life of 4 years. Rate 0 gives 0, which avoids the division.
        const double taxa = V("TAXA_DEPRECIACAO_BEM");
        F("VIDA_UTIL_BEM")->SetAsFloat(taxa != 0 ? 100 / taxa : 0);
    };
    // Brand and model: the model must be one of the brand's.
    p.DBEdit25->OnExit = [this](TObject *) {
        if (F("CODIGO_MARCA_BEM")->AsString().isEmpty())
            return;
        TQuery m;
        m.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ id_marca_bem, descricao FROM erp_fis.marca_bem WHERE codigo_marca_bem = :C"));
        m.ParamByName(QStringLiteral("C"))->SetAsLargeInt(F("CODIGO_MARCA_BEM")->AsLargeInt());
        m.Open();
        // The item holds both the typed code and the brand's key. An unknown code sets the key to
        // Null, and the model handler then does nothing until a valid brand is there.
        if (EmEdicao())
            F("ID_MARCA_BEM")->SetAsVariant(m.IsEmpty() ? QVariant() : m.Fields[0]->Value());
        Patrimonio->lbMarca->SetCaption(m.IsEmpty() ? QString() : m.Fields[1]->AsString());
    };
    p.B_Marca->OnClick = [this](TObject *) {
        const QVariant codigo = Pesquisa(Patrimonio->DBEdit25,
                                         QStringLiteral("SELECT /*PRG #1757*/ codigo_marca_bem AS \"Código\", descricao AS \"Marca\" "
                                                        "FROM erp_fis.marca_bem ORDER BY descricao"),
                                         1, 2);
        if (codigo.isNull() || !EmEdicao())
            return;
        F("CODIGO_MARCA_BEM")->SetAsVariant(codigo);
        Patrimonio->DBEdit25->OnExit(Patrimonio->DBEdit25);
    };
    p.DBEdit24->OnExit = [this](TObject *) {
        // A model code is looked up within its brand, so without the brand's key there is nothing
        // to look in.
        if (F("CODIGO_MODELO_BEM")->AsString().isEmpty() || F("ID_MARCA_BEM")->IsNull())
            return;
        TQuery m;
        // Both conditions are needed: the same model code may belong to more than one brand. A
        // code that isn't one of this brand's models gives a Null key and an empty label.
        m.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ id_modelo_bem, descricao FROM erp_fis.modelo_bem WHERE codigo_modelo_bem "
                                     "= :C AND id_marca_bem = :MARCA"));
        m.ParamByName(QStringLiteral("C"))->SetAsLargeInt(F("CODIGO_MODELO_BEM")->AsLargeInt());
        m.ParamByName(QStringLiteral("MARCA"))->SetAsLargeInt(F("ID_MARCA_BEM")->AsLargeInt());
        m.Open();
        if (EmEdicao())
            F("ID_MODELO_BEM")->SetAsVariant(m.IsEmpty() ? QVariant() : m.Fields[0]->Value());
        Patrimonio->lbModelo->SetCaption(m.IsEmpty() ? QString() : m.Fields[1]->AsString());
    };
    p.SpeedButton4->OnClick = [this](TObject *) {
        // Without a brand no model is offered.
        const QVariant codigo = Pesquisa(
            Patrimonio->DBEdit24,
            QStringLiteral("SELECT /*PRG #1757*/ codigo_modelo_bem AS \"Código\", descricao AS \"Modelo\" FROM erp_fis.modelo_bem "
                           "WHERE id_marca_bem = :MARCA ORDER BY descricao"),
            1, 2, {{QStringLiteral("MARCA"), F("ID_MARCA_BEM")->IsNull() ? QVariant(-1) : F("ID_MARCA_BEM")->Value()}});
        if (codigo.isNull() || !EmEdicao())
            return;
        F("CODIGO_MODELO_BEM")->SetAsVariant(codigo);
        Patrimonio->DBEdit24->OnExit(Patrimonio->DBEdit24);
    };
    // Cost object and place of one asset; the responsible person by name.
    p.DBEdit23->OnExit = [this](TObject *) {
        if (F("CODIGO_OBJETO_CUSTO_BEM")->AsString().isEmpty())
            return;
        // Only the label is filled here. The typed code stays in the item whether or not an active
        // cost object answers to it.
        Patrimonio->lbObjetoCusto->SetCaption(RetornaCampo(QStringLiteral("erp_ger.objeto_custo"), QStringLiteral("descricao"),
                                                           QStringLiteral("codigo_objeto_custo"),
                                                           F("CODIGO_OBJETO_CUSTO_BEM")->AsString(), QStringLiteral("ATIVO = 1"))
                                                  .toString());
    };
    // Used by two search buttons, the one for a single asset and the one for the grid of units.
    // Each handler keeps its own copy.
    const QString objetosAtivos = QStringLiteral(
        "SELECT /*PRG #1757*/ descricao AS \"Objeto Custo\", codigo_objeto_custo AS \"Código\" FROM erp_ger.objeto_custo "
        "WHERE ativo = 1 ORDER BY descricao");
    p.SpeedButton7->OnClick = [this, objetosAtivos](TObject *) {
        const QVariant codigo = Pesquisa(Patrimonio->DBEdit23, objetosAtivos, 2, 1);
        if (codigo.isNull() || !EmEdicao())
            return;
        F("CODIGO_OBJETO_CUSTO_BEM")->SetAsVariant(codigo);
        Patrimonio->DBEdit23->OnExit(Patrimonio->DBEdit23);
    };
    p.DBEdit28->OnExit = [this](TObject *) {
        if (F("ID_LOCAL_BEM")->AsString().isEmpty())
            return;
        Patrimonio->lbLocal->SetCaption(RetornaCampo(QStringLiteral("erp_fis.local"), QStringLiteral("descricao"),
                                                     QStringLiteral("id_local"), F("ID_LOCAL_BEM")->AsString())
                                            .toString());
    };
    p.SpeedButton5->OnClick = [this](TObject *) {
        // One asset: the places of its cost object; units spread over cost objects: the places of those.
        const bool um = Patrimonio->DBEdit23->isEnabled() && Patrimonio->pnlObjetoCusto->isVisibleTo(TabSheet1);
        const QString sql =
            um ? QStringLiteral("SELECT /*PRG #1757*/ descricao AS \"Local\", id_local AS \"Código\" FROM erp_fis.local WHERE "
                                "codigo_objeto_custo = :OBJETO OR codigo_objeto_custo IS NULL ORDER BY descricao")
               : QStringLiteral("SELECT /*PRG #1757*/ descricao AS \"Local\", id_local AS \"Código\" FROM erp_fis.local WHERE "
                                "codigo_objeto_custo IN (SELECT codigo_objeto_custo FROM erp_fis.localizacao_bem WHERE "
                                "sequencial_item_entrada = :ITEM) OR codigo_objeto_custo IS NULL ORDER BY descricao");
        // The parameter has to match the query chosen above: OBJETO for the single cost object,
        // ITEM for the list of the item's locations. Places without a cost object are offered in
        // both cases.
        const QVariant id =
            Pesquisa(Patrimonio->DBEdit28, sql, 2, 1,
                     um ? TValoresParametros{{QStringLiteral("OBJETO"), F("CODIGO_OBJETO_CUSTO_BEM")->AsLargeInt()}}
                        : TValoresParametros{{QStringLiteral("ITEM"), F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt()}});
        if (id.isNull() || !EmEdicao())
            return;
        F("ID_LOCAL_BEM")->SetAsVariant(id);
        Patrimonio->DBEdit28->OnExit(Patrimonio->DBEdit28);
    };
    p.SpeedButton6->OnClick = [this](TObject *) {
        // Result column 2 is the name: the item stores the responsible person as text and not by
        // code.
        const QVariant nome = Pesquisa(Patrimonio->DBEdit33,
                                       QStringLiteral("SELECT /*PRG #1757*/ codigo_funcionario AS \"Código\", nome AS \"Nome\" FROM "
                                                      "erp_rh.funcionario ORDER BY nome"),
                                       2, 2);
        if (!nome.isNull() && EmEdicao())
            F("RESPONSAVEL_BEM")->SetAsVariant(nome);
    };
    // The initial code of the assets an acquisition or a transfer creates.
    p.DBEdit34->OnEnter = [this](TObject *) {
        // The old code is noted before a proposal is made. An empty field filled with the next
        // code therefore counts as changed on exit, and a stored item in edit is saved with it.
        codBemOld = F("CODIGO_BEM_INICIAL")->AsString();
        if (F("CODIGO_BEM_INICIAL")->AsString().isEmpty() && EmEdicao())
            F("CODIGO_BEM_INICIAL")->SetAsVariant(Valor(QStringLiteral("SELECT /*PRG #1757*/ erp_mat.pkg_item_entrada__proximo_codigo_bem()")));
        codBemNew = F("CODIGO_BEM_INICIAL")->AsString();
    };
    p.DBEdit34->OnExit = [this](TObject *) {
        codBemNew = F("CODIGO_BEM_INICIAL")->AsString();
        // Assets of this item don't count, or the item would collide with its own code. The
        // coalesce to -1 lets assets that came from no item count as used. The search is limited
        // to the item's company, or to the invoice's when the item has none.
        const QVariant usados = Valor(
            QStringLiteral("SELECT /*PRG #1757*/ COUNT(1) QUANTIDADE FROM erp_fis.bem WHERE codigo_bem = :CODIGO AND "
                           "coalesce(sequencial_item_entrada, -1) <> :ITEM AND codigo_empresa = :EMPRESA"),
            {{QStringLiteral("CODIGO"), codBemNew},
             {QStringLiteral("ITEM"), F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt()},
             {QStringLiteral("EMPRESA"), F("CODIGO_EMPRESA")->IsNull() ? H("CODIGO_EMPRESA")->Value() : F("CODIGO_EMPRESA")->Value()}});
        if (usados.toInt() > 0) {
            MessageDlg(QStringLiteral("O Código do Bem informado já existe! Por favor verifique"), mtInformation, {mbOK});
            Patrimonio->DBEdit34->SetFocus();
            Abort();
        }
        // Only a changed code of an item already stored is written at once, and the list is read
        // again after that. A new item has no stored row yet and waits for its normal saving.
        if (codBemOld != codBemNew && NotaDetalhe->Q_Item_Entrada.State() == dsEdit) {
            GravaItemSemEventos();
            AbreSeriePlaca();
        }
    };
    // The CIAP credit, its count and its instalments.
    p.cbGerarCIAP->OnClick = [this](TObject *) {
        // Tag is 0 while AjustaPaginaPatrimonio sets the page up, so a change of the box made by
        // loading an item is not taken for a click of the user.
        if (isVisible() && Patrimonio->cbGerarCIAP->Tag == 1)
            cbGerarCIAPClick();
    };
    // The value on entry is what the exit handler compares with; leaving the field without a
    // change then recalculates nothing.
    p.DBValorCredito->OnEnter = [this](TObject *) { valorBaseCiapOld = V("VALOR_BASE_CIAP_BEM"); };
    p.DBValorCredito->OnExit = [this](TObject *) {
        if (!EmEdicao())
            return;
        const double credito = V("VALOR_BASE_CIAP_BEM");
        // A credit without a count gets 48 instalments, and a credit of 0 has no count at all. A
        // count the user has already chosen is kept.
        if (credito != 0 && F("NUMERO_PARCELA_CIAP_BEM")->AsInteger() == 0)
            F("NUMERO_PARCELA_CIAP_BEM")->SetAsInteger(48);
        if (credito == 0)
            F("NUMERO_PARCELA_CIAP_BEM")->Clear();
        valorBaseCiapNew = credito;
        // With 48 instalments the original value is the credit itself. With another count the user
        // gives it separately.
        if (F("NUMERO_PARCELA_CIAP_BEM")->AsInteger() == 48)
            F("VALOR_ORIGINAL_CIAP_BEM")->SetAsVariant(F("VALOR_BASE_CIAP_BEM")->Value());
        if (valorBaseCiapNew == valorBaseCiapOld)
            return;
        // An instalment value of 0 makes bGerarParcelasClick divide the new credit again instead
        // of using a figure that belonged to the old one.
        Patrimonio->edtValorParcela->SetText(FormatFloat(QStringLiteral("#,##0.000"), 0));
        // valorBaseCiapNew has to be set before this call, because the depreciation base is
        // recalculated on the difference between old and new credit.
        Base_Depreciacao_Bem();
        // Only with operation T is the instalment value on screen, so only there is it worked out
        // again at once.
        if (vOperacaoControlePatrimonial == QLatin1String("T") && Patrimonio->cbNumeroParcela->OnChange)
            Patrimonio->cbNumeroParcela->OnChange(Patrimonio->cbNumeroParcela);
    };
    p.cbNumeroParcela->OnChange = [this](TObject *) {
        // The index is the count itself. A credit of 960 with entry 48 shows 20 per instalment. No
        // choice, or the empty entry, shows 0 and avoids the division.
        const int n = Patrimonio->cbNumeroParcela->ItemIndex();  // the first entry is empty
        Patrimonio->edtValorParcela->SetText(FormatFloat(QStringLiteral("#,##0.000"), n > 0 ? V("VALOR_BASE_CIAP_BEM") / n : 0));
    };
    p.cbNumeroParcela->OnExit = [this](TObject *) {
        const bool quarentaOito = F("NUMERO_PARCELA_CIAP_BEM")->AsInteger() == 48;
        // The lock follows the count even when the item isn't being edited; only the values below
        // need the edit state.
        Patrimonio->dbeValorOriginalCiap->SetEnabled(!quarentaOito);
        Patrimonio->dbeValorOriginalCiap->SetColor(quarentaOito ? clMenu : clWindow);
        if (!EmEdicao())
            return;
        // Under 48 the original value follows the credit. When the user moves away from 48, a
        // figure equal to the credit is most likely that automatic copy and is reset to 0; a
        // different one was typed and stays.
        if (quarentaOito)
            F("VALOR_ORIGINAL_CIAP_BEM")->SetAsVariant(F("VALOR_BASE_CIAP_BEM")->Value());
        else if (V("VALOR_ORIGINAL_CIAP_BEM") == V("VALOR_BASE_CIAP_BEM"))
            F("VALOR_ORIGINAL_CIAP_BEM")->SetAsFloat(0);
    };
    p.bGerarParcelas->OnClick = [this](TObject *) { bGerarParcelasClick(); };
    p.pcPatrimonio->OnChange = [this](TObject *) {
        // Pages that the program itself switches, while the form is being built or filled, must
        // not store the item or create assets, which pcPatrimonioChange can do.
        if (isVisible() && m_ajustandoPaginas == 0)
            pcPatrimonioChange();
    };
    // Units per cost object.
    p.b_AdicionaHistorico->OnClick = [this](TObject *) {
        // The location row carries the item's key, so the item is stored first and then opened for
        // editing again.
        if (EmEdicao()) {
            Grava();
            Altera();
        }
        Patrimonio->cxGrid1->SetFocus();
        // Reopened before the append, so that the new row joins the stored list of this very item.
        // AfterInsert then supplies its key and its link.
        AbreLocalizacoes();
        Patrimonio->Q_Localizacao_Bem.Append();
    };
    p.b_ExcluiHistorico->OnClick = [this](TObject *) {
        if (EmEdicao()) {
            Grava();
            Altera();
        }
        TQuery &q = Patrimonio->Q_Localizacao_Bem;
        if (!q.Active() || q.IsEmpty())
            return;
        // The rest follows from AfterDelete: the deletion is written, the list reopened and the
        // total formed again.
        if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) == mrYes)
            q.Delete();
    };
    p.b_ObjetoCustoHistorico->OnClick = [this, objetosAtivos](TObject *) {
        TQuery &q = Patrimonio->Q_Localizacao_Bem;
        if (!q.Active() || q.IsEmpty())
            return;
        const QVariant codigo = Pesquisa(Patrimonio->cxGrid1, objetosAtivos, 2, 1);
        if (codigo.isNull())
            return;
        // The row must be in edit before the code is set. The field's OnChange handler then fills
        // in the description; the row is stored only when it is posted.
        if (q.State() != dsEdit && q.State() != dsInsert)
            q.Edit();
        q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetAsVariant(codigo);
    };
    // This edit isn't bound to data and gets its key handling here. The button is copied into the
    // lambda by b = b because a name from a structured binding isn't captured directly in older
    // language standards, and a reference would dangle after the loop.
    for (auto [e, b] : {std::pair<TEdit *, TSpeedButton *>{p.DBEdit35, p.SpeedButton9}})
        e->OnKeyDown = [b = b](TObject *, quint16 &Key, TShiftState) {
            if (Key == 114 && b->Enabled())
                b->Click();
        };
}

// ---- Opening -------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::AjustaPaginaPatrimonio()
{
    // Fits the page to the category's operation and then to the item's own values. Visibility
    // comes first, then descriptions and lists, and last the CIAP switch, which needs both the
    // operation and the item.
    TPaginaPatrimonio &p = *Patrimonio;
    // From here on validaSomaParcelaCIAPBem checks the instalments, because the user has now had
    // the chance to generate them.
    m_verificaCiap = true;
    // Old and new start out equal for code and credit, so nothing counts as changed until the user
    // changes it.
    codBemOld = codBemNew = F("CODIGO_BEM_INICIAL")->AsString();
    valorBaseCiapOld = valorBaseCiapNew = V("VALOR_BASE_CIAP_BEM");
    // Stays 0 until the end of the setup and, on the early return below, for as long as the page
    // is hidden. The box's OnClick does nothing in the meantime.
    p.cbGerarCIAP->Tag = 0;
    // Without asset control the operation is emptied too, so that later comparisons with its
    // letters fail for an item of such a category.
    if (controle_patrimonial != 1) {
        TabSheet1->SetTabVisible(false);
        vOperacaoControlePatrimonial.clear();
        return;
    }
    TabSheet1->SetTabVisible(true);
    vOperacaoControlePatrimonial = vOperacaoControlePatrimonial.left(1);
    const QString op = vOperacaoControlePatrimonial;
    // A and T create assets and need the data for new ones. R refers to an existing asset, whose
    // code is entered and whose description is read-only.
    const bool cria = op == QLatin1String("A") || op == QLatin1String("T");
    const bool retorno = op == QLatin1String("R");
    p.lbCodigoBemInicial->setVisible(cria);
    p.DBEdit34->setVisible(cria);
    // The initial code can be entered only while the item has none. The returned asset's code
    // further down is treated alike, along with its search button.
    Cor(p.DBEdit34, F("CODIGO_BEM_INICIAL")->IsNull());
    p.lbCodigoBem->setVisible(retorno);
    p.DBEdit29->setVisible(retorno);
    p.SpeedButton8->setVisible(retorno);
    Cor(p.DBEdit29, F("CODIGO_BEM")->IsNull());
    p.SpeedButton8->SetEnabled(F("CODIGO_BEM")->IsNull());
    p.DBEdit21->SetReadOnly(retorno);
    p.DBEdit21->SetColor(retorno ? clBtnFace : clWindow);
    p.pnlGeral->setVisible(cria);
    p.tsDepreciacao->SetTabVisible(cria);
    p.pnlDepreciacao->setVisible(cria);
    p.lbAcumulada->setVisible(op == QLatin1String("T") || retorno);
    p.DBEdit32->setVisible(op == QLatin1String("T") || retorno);
    // Only a single newly acquired unit can be attached to another asset; with a quantity of 2 the
    // page is hidden.
    p.tsAgregado->SetTabVisible(op == QLatin1String("A") && V("QUANTIDADE_CONVERSAO") == 1);
    p.TabSheet9->SetTabVisible(cria);
    // A returned asset has one cost object, entered here. The units of A and T are spread over
    // cost objects on TabSheet9 instead. The search for places looks at this panel to tell the two
    // cases apart.
    p.pnlObjetoCusto->setVisible(retorno);
    Cor(p.DBEdit23, retorno);
    p.SpeedButton7->SetEnabled(retorno);
    p.tsSeriePlaca->SetTabVisible(cria);
    p.tsCiap->SetTabVisible(cria);
    p.pnlCiap->setVisible(cria);
    // The first page depends on the operation because the serial page is hidden for a return, and
    // a hidden page shouldn't be the active one.
    if (cria)
        p.pcPatrimonio->SetActivePage(p.tsSeriePlaca);
    else
        p.pcPatrimonio->SetActivePage(p.tsLocalizacao);
    if (cria) {
        if (F("CALCULAR_DEPRECIACAO")->AsInteger() == 1) {
            p.tsDepreciacao->SetTabVisible(true);
            // The rate is read from the category and not from the item, whose own rate may have
            // been typed. As in the exit of DBEdit22, a rate other than 0 locks both fields; a
            // missing one counts as 0 and leaves them open.
            const QVariant taxa = Valor(QStringLiteral("SELECT /*PRG #1757*/ taxa_depreciacao FROM erp_fis.categoria WHERE "
                                                       "id_categoria = :C"),
                                        {{QStringLiteral("C"), F("ID_CATEGORIA_BEM")->AsLargeInt()}});
            const bool livre = taxa.isNull() || taxa.toDouble() == 0;
            for (TDBEdit *e : {p.DBEdit31, p.DBEdit27}) {
                e->SetEnabled(livre);
                e->SetColor(livre ? clWindow : clMenu);
            }
        } else {
            p.tsDepreciacao->SetTabVisible(false);
            p.pnlDepreciacao->setVisible(false);
        }
    }
    // Descriptions of the codes the item holds.
    auto descricao = [](const QString &sql, const QVariant &chave) {
        // A Null key gives an empty label without a query to the database.
        return chave.isNull() ? QString() : Valor(sql, {{QStringLiteral("C"), chave}}).toString();
    };
    p.lbCategoria->SetCaption(descricao(QStringLiteral("SELECT descricao FROM erp_fis.categoria WHERE id_categoria = :C"),
                                        F("ID_CATEGORIA_BEM")->Value()));
    p.lbMarca->SetCaption(descricao(QStringLiteral("SELECT descricao FROM erp_fis.marca_bem WHERE id_marca_bem = :C"),
                                    F("ID_MARCA_BEM")->Value()));
    p.lbModelo->SetCaption(descricao(QStringLiteral("SELECT descricao FROM erp_fis.modelo_bem WHERE id_modelo_bem = :C"),
                                     F("ID_MODELO_BEM")->Value()));
    p.lbObjetoCusto->SetCaption(descricao(QStringLiteral("SELECT descricao FROM erp_ger.objeto_custo WHERE codigo_objeto_custo = :C"),
                                          F("CODIGO_OBJETO_CUSTO_BEM")->Value()));
    p.lbLocal->SetCaption(descricao(QStringLiteral("SELECT descricao FROM erp_fis.local WHERE id_local = :C"), F("ID_LOCAL_BEM")->Value()));
    TQuery ag;
    ag.SQL.SetText(QStringLiteral("SELECT codigo_bem, descricao FROM erp_fis.bem WHERE id_bem = :C"));
    // An item without an aggregated asset has Null here, which AsLargeInt turns into 0; when no
    // asset is found both texts are emptied, so nothing remains of the item shown before.
    ag.ParamByName(QStringLiteral("C"))->SetAsLargeInt(F("ID_AGREGADO")->AsLargeInt());
    ag.Open();
    p.DBEdit35->SetText(ag.IsEmpty() ? QString() : ag.Fields[0]->AsString());
    p.lbAgregado->SetCaption(ag.IsEmpty() ? QString() : ag.Fields[1]->AsString());
    // Opening also sets the footer total and qtde_objeto through the query's AfterOpen, which the
    // later check of the quantities needs.
    AbreLocalizacoes();
    AbreSeriePlaca();
    // The switch set up by the editor itself: its own click clears nothing.
    cbGerarCIAPClick();
    // Set only after the call above. From now on a click reaches cbGerarCIAPClick as the user's
    // own, and unticking removes the stored CIAP data.
    p.cbGerarCIAP->Tag = 1;
}

// The query must be closed for the new item key to take effect. Each call also runs AfterOpen, so
// the total is formed again and an excess over the purchase quantity is reported.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreLocalizacoes()
{
    TQuery &q = Patrimonio->Q_Localizacao_Bem;
    q.Close();
    q.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
    q.Open();
}

// Besides the item this query needs the date from which the months are counted. An invoice without
// an entry date counts from the present moment until it has one.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreCiap()
{
    TQuery &q = Patrimonio->Q_CiapBem;
    q.Close();
    q.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
    q.ParamByName(QStringLiteral("DATA_AQUISICAO"))->SetAsDateTime(H("DATA_ENTRADA")->IsNull() ? Now()
                                                                                             : H("DATA_ENTRADA")->AsDateTime());
    q.Open();
}

// Called again after each step that can create or renumber the item's assets, since the grid
// doesn't notice changes made by database functions.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreSeriePlaca()
{
    TQuery &q = Patrimonio->Q_SeriePlaca;
    q.Close();
    q.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
    q.Open();
}

// ---- Pages and switches --------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::TabSheet1Enter()
{
    // PageControl1Change calls this when the asset page comes to the front. An item already stored
    // has its key and needs nothing here.
    if (NotaDetalhe->Q_Item_Entrada.State() != dsInsert)
        return;
    // One filled field is enough to leave the storing to others; only an item whose asset data is
    // still blank is stored at this point.
    for (const char *c : {"CODIGO_BEM_INICIAL", "DESCRICAO_BEM", "ID_CATEGORIA_BEM", "CODIGO_MARCA_BEM", "CODIGO_MODELO_BEM"})
        if (!F(c)->AsString().isEmpty())
            return;
    Grava();
    Altera();
}

// Brings the page just chosen up to date. The serial page may store the item and create its
// assets, because there is nothing to type into until their rows exist.
void TF_Nota_Entrada_Detalhe_Item_Novo::pcPatrimonioChange()
{
    TPaginaPatrimonio &p = *Patrimonio;
    // An invoice in situation F shows its serials and instalments but doesn't let them be changed.
    const bool fechada = H("SITUACAO")->AsString() == QLatin1String("F");
    if (p.pcPatrimonio->ActivePage() == p.tsCiap) {
        // Instalment values are typed only with operation T; with A they come from the division
        // alone.
        p.cxgCiap->ColumnByFieldName(QStringLiteral("VALOR"))->ReadOnly =
            fechada || vOperacaoControlePatrimonial != QLatin1String("T");
    } else if (p.pcPatrimonio->ActivePage() == p.tsSeriePlaca) {
        AbreSeriePlaca();
        // Outside editing an empty list simply stays empty; looking at an item doesn't create
        // assets.
        if (p.Q_SeriePlaca.IsEmpty() && EmEdicao()) {
            // The item is stored and its asset rows brought into existence.
            GravaItemSemEventos();
            {
                // The check and the creation share one transaction, and Commit is reached only
                // when neither fails. The check matters because GerarBem calls the removal of the
                // item's assets before making new ones, and assets that already exist are to be
                // left alone here.
                TTransactionScope t(NotaDetalhe->Q_Item_Entrada.Database());
                if (Valor(QStringLiteral("SELECT /*PRG #1757*/ 1 FROM erp_fis.bem WHERE sequencial_item_entrada = :I LIMIT 1"),
                          {{QStringLiteral("I"), F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt()}})
                        .isNull())
                    GerarBem();
                t.Commit();
            }
            // Read once more after the commit, now with the rows that were created.
            AbreSeriePlaca();
        }
        p.dbgSeriePlaca->SetReadOnly(fechada);
    }
}

// Serves two callers: the user's click, with Tag 1, and the setup in AjustaPaginaPatrimonio, with
// Tag 0. Both adjust the visible controls, but only a click by the user clears stored data.
void TF_Nota_Entrada_Detalhe_Item_Novo::cbGerarCIAPClick()
{
    TPaginaPatrimonio &p = *Patrimonio;
    // The item's field decides and not the box, so the result is right as well when the method is
    // called without a click.
    const bool marcado = F("GERAR_CIAP_BEM")->AsInteger() == 1;
    if (marcado && EmEdicao()) {
        for (QWidget *w : std::initializer_list<QWidget *>{p.lbValorCredito, p.DBValorCredito, p.lbValorOriginal,
                                                           p.dbeValorOriginalCiap, p.bGerarParcelas})
            w->setVisible(true);
        p.cxgCiap->SetEnabled(true);
        // With a transfer the user chooses the count, the instalment value and the original value.
        // An acquisition has a fixed count of 48, and those fields are hidden.
        const bool transferencia = vOperacaoControlePatrimonial == QLatin1String("T");
        for (QWidget *w : std::initializer_list<QWidget *>{p.lbNumeroParcela, p.cbNumeroParcela, p.lbValorParcela,
                                                           p.edtValorParcela})
            w->setVisible(transferencia);
        if (!transferencia) {
            p.lbValorOriginal->setVisible(false);
            p.dbeValorOriginalCiap->setVisible(false);
        }
        p.cxgCiap->ColumnByFieldName(QStringLiteral("VALOR"))->ReadOnly = !transferencia;
        if (transferencia)
            F("NUMERO_PARCELA_CIAP_BEM")->Clear();
        else
            F("NUMERO_PARCELA_CIAP_BEM")->SetAsInteger(48);
        // Comes last, after the columns are set, and shows instalments generated earlier, if there
        // are some.
        AbreCiap();
    } else {
        for (QWidget *w : std::initializer_list<QWidget *>{p.lbValorCredito, p.DBValorCredito, p.lbValorOriginal,
                                                           p.dbeValorOriginalCiap, p.lbNumeroParcela, p.cbNumeroParcela,
                                                           p.lbValorParcela, p.edtValorParcela, p.bGerarParcelas})
            w->setVisible(false);
        // An old figure would otherwise be taken for a typed instalment value the next time the
        // fields are shown.
        p.edtValorParcela->SetText(FormatFloat(QStringLiteral("#,##0.000"), 0));
        if (p.cbGerarCIAP->Tag == 1 && EmEdicao()) {
            // Unticked by the user: the CIAP values and instalments go at once.
            F("GERAR_CIAP_BEM")->SetAsInteger(0);
            // The old credit is noted before the field is set to 0, and the new one is recorded as
            // 0. The call at the end of the method then sees a difference and recalculates the
            // depreciation base.
            valorBaseCiapOld = V("VALOR_BASE_CIAP_BEM");
            F("VALOR_BASE_CIAP_BEM")->SetAsFloat(0);
            valorBaseCiapNew = 0;
            F("VALOR_ORIGINAL_CIAP_BEM")->SetAsFloat(0);
            F("NUMERO_PARCELA_CIAP_BEM")->SetAsInteger(0);
            // The item is stored without its credit first, and then the instalments are deleted.
            // If the storing is refused, the instalments are still there.
            GravaItemSemEventos();
            excluirCiapItem(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
        }
        // Closed in each case in which the CIAP isn't in use or the item isn't being edited, so
        // the grid doesn't show rows of another item.
        p.Q_CiapBem.Close();
        p.cxgCiap->SetEnabled(false);
    }
    // The credit takes part in the depreciation base, so the base is brought into line after the
    // switch in both directions. Outside editing the item can't be written and is left alone.
    if (EmEdicao())
        Base_Depreciacao_Bem();
}

// Splits the credit into instalments and replaces the stored ones. The checks come first, then the
// item is stored, the values worked out, the rows exchanged in one transaction and the grid
// reopened. Each return before the transaction leaves the earlier instalments in place.
void TF_Nota_Entrada_Detalhe_Item_Novo::bGerarParcelasClick()
{
    // The operation is read for the invoice's category again and not taken from the form's own
    // copy.
    const QString op = OperacaoPatrimonial(H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    if (op != QLatin1String("A") && op != QLatin1String("T"))
        return;
    // The count is also the divisor further down, so 0 must not get past this point.
    if (F("NUMERO_PARCELA_CIAP_BEM")->AsInteger() <= 0) {
        MessageDlg(QStringLiteral("O número de parcelas do CIAP deve ser informado. Por favor verifique!"), mtError, {mbOK});
        return;
    }
    // Null and 0 are both refused, since there would be nothing to divide.
    if (F("VALOR_BASE_CIAP_BEM")->IsNull() || V("VALOR_BASE_CIAP_BEM") <= 0) {
        MessageDlg(QStringLiteral("O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!"), mtError, {mbOK});
        return;
    }
    // The instalment rows refer to the item, which therefore has to be stored. This call also
    // refuses a credit that isn't below the unit value, by Abort, before an instalment is touched.
    GravaItemSemEventos();
    TEdit *parcela = Patrimonio->edtValorParcela;
    // The dots that the display format puts between thousands are taken out before the conversion:
    // 1.234,500 becomes 1234,500. Text that is no number gives 0.
    double valorParcela = StrToFloatDef(parcela->Text().remove(QLatin1Char('.')), 0);
    // Without a usable typed value the credit is divided evenly: 4800 in 48 instalments gives 100
    // each. A hidden box isn't trusted either, because its text may stem from an earlier state of
    // the page.
    if (valorParcela == 0 || !parcela->isVisibleTo(TabSheet1)) {
        valorParcela = V("VALOR_BASE_CIAP_BEM") / F("NUMERO_PARCELA_CIAP_BEM")->AsInteger();
        parcela->SetText(FormatFloat(QStringLiteral("#,##0.000"), valorParcela));
    }
    // The instalments replace the item's earlier ones, all in one transaction.
    const QVector<Currency> parcelas = erp::incoming::GeraParcelasCiap(
        F("NUMERO_PARCELA_CIAP_BEM")->AsInteger(), Currency::fromDouble(V("VALOR_BASE_CIAP_BEM")),
        parcela->isVisibleTo(TabSheet1) ? valorParcela : 0);
    // An empty list means that the typed value and the count go beyond the credit. This is tested
    // before the deletion, so the stored instalments survive the refusal.
    if (parcelas.isEmpty()) {
        MessageDlg(QStringLiteral("As parcelas informadas ultrapassam o Valor Crédito do CIAP. Por favor verifique!"), mtError,
                   {mbOK});
        return;
    }
    {
        // Deletion and inserts lie in the same scope, and Commit comes only after the last row. A
        // failure halfway doesn't leave a partial set as the committed result.
        TTransactionScope t(NotaDetalhe->Q_Item_Entrada.Database());
        excluirCiapItem(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
        int n = 0;
        // Numbering starts at 1, by the increment before use. raw() counts ten-thousandths, so
        // 1234567 becomes the text 123.4567. Text with a point and a cast to numeric keeps the
        // four decimals, whatever decimal separator the user's settings have.
        for (const Currency &v : parcelas)
            Executa(QStringLiteral("INSERT /*PRG #1757*/ INTO erp_mat.item_entrada_bem_ciap (sequencial_item_entrada, "
                                   "numero_parcela, valor) VALUES (:I, :N, CAST(:V AS numeric))"),
                    {{QStringLiteral("I"), F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt()},
                     {QStringLiteral("N"), ++n},
                     {QStringLiteral("V"), QString::number(v.raw() / 10000.0, 'f', 4)}});
        t.Commit();
    }
    GravaItemSemEventos();
    // Reopened after the commit, so that the new rows appear with their year and month, and the
    // total is set by AfterOpen.
    AbreCiap();
    if (!Patrimonio->Q_CiapBem.IsEmpty())
        Patrimonio->Q_CiapBem.Edit();
}

// ---- The routines of the item ----------------------------------------------------------------------

double TF_Nota_Entrada_Detalhe_Item_Novo::Redonda(double VR, int casasDecimais)
{
    // The database rounds in decimal arithmetic, which avoids the tiny remainders of binary
    // fractions. Two amounts equal at the given number of places then compare as equal, which the
    // check of the instalments below depends on.
    return Valor(QStringLiteral("select /*PRG #1757*/ round(CAST(:valor AS numeric), :casas_decimais) valor from dual "),
                 {{QStringLiteral("valor"), VR}, {QStringLiteral("casas_decimais"), casasDecimais}})
        .toDouble();
}

// Answers whether the item may go on as far as its CIAP is concerned. True also stands for having
// nothing to check: no asset operation, or no CIAP wanted. Otherwise the stored instalments must
// exist, match the count and add up to the credit, in that order, and the first mismatch is
// reported and gives false.
bool TF_Nota_Entrada_Detalhe_Item_Novo::validaSomaParcelaCIAPBem()
{
    // Instalments are generated in this editor: until it has been shown, an item stored by the
    // invoice editor (an imported one, say) has none to check. The category is read for the item's
    // own invoice, so the check holds for any item stored after that.
    if (!m_verificaCiap)
        return true;
    const QString op = OperacaoPatrimonial(H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    if (op != QLatin1String("A") && op != QLatin1String("T"))
        return true;
    if (F("GERAR_CIAP_BEM")->AsInteger() != 1)
        return true;
    TQuery q;
    // An aggregate without grouping returns one row even for no instalments, with 0 and 0, so the
    // fields can be read without testing for an empty result.
    q.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ count(*), coalesce(sum(valor), 0) FROM erp_mat.item_entrada_bem_ciap "
                                 "WHERE sequencial_item_entrada = :I"));
    q.ParamByName(QStringLiteral("I"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
    q.Open();
    const int parcelas = q.Fields[0]->AsInteger();
    const double total = q.Fields[1]->AsFloat();
    if (parcelas == 0) {
        MessageDlg(QStringLiteral("As parcelas do CIAP não foram geradas. ") + kLinha +
                       QStringLiteral("Por favor, verifique na aba CIAP dentro da aba Patrimônio!"),
                   mtInformation, {mbOK});
        return false;
    }
    // Catches a count that was changed after the instalments had been generated, for instance 48
    // rows stored while the item now says 36.
    if (parcelas != F("NUMERO_PARCELA_CIAP_BEM")->AsInteger()) {
        MessageDlg(QStringLiteral("A quantidade de parcelas do CIAP não confere com o número de parcelas informado. ") + kLinha +
                       QStringLiteral("Por favor, verifique na aba CIAP dentro da aba Patrimônio!"),
                   mtInformation, {mbOK});
        return false;
    }
    // The comparison uses four places, as the instalments are stored. A credit of 100 and a sum of
    // 99.9996 differ, although the message shows both with two places as 100.00.
    if (Redonda(V("VALOR_BASE_CIAP_BEM"), 4) != Redonda(total, 4)) {
        MessageDlg(QStringLiteral("A Soma das parcelas do CIAP (R$ ") + FormatFloat(QStringLiteral("#,##0.00"), total) +
                       QStringLiteral(") não confere com o valor do Crédito (R$ ") +
                       FormatFloat(QStringLiteral("#,##0.00"), V("VALOR_BASE_CIAP_BEM")) + QStringLiteral("). ") + kLinha +
                       QStringLiteral("Por favor, verifique os valores na aba CIAP dentro da aba Patrimônio!"),
                   mtInformation, {mbOK});
        return false;
    }
    return true;
}

// Makes the item's assets anew from its present data, for A and T only. The order is fixed: rows
// for the units, removal of the earlier assets, a free initial code, then the creation. The result
// is true on every path that returns; an error shows as an exception.
bool TF_Nota_Entrada_Detalhe_Item_Novo::GerarBem()
{
    const QString op = OperacaoPatrimonial(H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    if (op != QLatin1String("A") && op != QLatin1String("T"))
        return true;
    const qint64 item = F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt();
    // With none of these filled and no CIAP wanted, the user hasn't described an asset yet, and
    // none is created.
    const bool semDados = F("DESCRICAO_BEM")->AsString().isEmpty() && F("ID_CATEGORIA_BEM")->AsString().isEmpty() &&
                          F("CODIGO_MARCA_BEM")->AsString().isEmpty() && F("CODIGO_MODELO_BEM")->AsString().isEmpty() &&
                          F("GERAR_CIAP_BEM")->AsInteger() != 1;
    if (!semDados) {
        // One row per unit is prepared from the same QUANTIDADE_UND that is passed to the creation
        // further down, so both work with the same number.
        Executa(QStringLiteral("SELECT /*PRG #1757*/ erp_mat.pkg_item_entrada__gera_item_entrada_bem(:ITEM, :QUANTIDADE)"),
                {{QStringLiteral("ITEM"), item}, {QStringLiteral("QUANTIDADE"), V("QUANTIDADE_UND")}});
        Executa(QStringLiteral("SELECT /*PRG #1757*/ erp_mat.pkg_item_entrada__excluir_bem(:ITEM)"), {{QStringLiteral("ITEM"), item}});
        // A code another item's asset already carries is not used again: the next free code is.
        codBemNew = F("CODIGO_BEM_INICIAL")->AsString();
        // An empty code counts as taken, which spares the query and leads to a new one. Assets of
        // this item are left out of the search, so an unchanged code is kept when the assets are
        // made again.
        const bool emUso =
            codBemNew.isEmpty() ||
            Valor(QStringLiteral("SELECT /*PRG #1757*/ 1 FROM erp_fis.bem WHERE codigo_bem = :C AND coalesce(sequencial_item_entrada, "
                                 "-1) <> :ITEM LIMIT 1"),
                  {{QStringLiteral("C"), codBemNew}, {QStringLiteral("ITEM"), item}})
                .isValid();
        if (emUso) {
            codBemNew = Valor(QStringLiteral("SELECT /*PRG #1757*/ erp_mat.pkg_item_entrada__proximo_codigo_bem()")).toString();
            // An item being edited gets the new code in its field and is saved with it later.
            // Otherwise the field can't be written, and the table is updated directly, so that
            // item and assets carry the same code.
            if (EmEdicao())
                F("CODIGO_BEM_INICIAL")->SetAsInteger(codBemNew.toInt());
            else
                Executa(QStringLiteral("UPDATE /*PRG #1757*/ erp_mat.item_entrada SET codigo_bem_inicial = :C WHERE "
                                       "sequencial_item_entrada = :ITEM"),
                        {{QStringLiteral("C"), codBemNew.toInt()}, {QStringLiteral("ITEM"), item}});
        }
        auto v = [&](const char *c) { return F(c)->Value(); };
        // The casts give text parameters a type even when they are Null; without one the database
        // can't always tell which function is meant. Note that VALOR_TOTAL receives the value of a
        // single unit, and that the initial code is the checked codBemNew and not the field, which
        // may not have been changed.
        Executa(QStringLiteral(
                    "SELECT /*PRG #1757*/ erp_mat.pkg_item_entrada__incluir_bem(:SEQUENCIAL_NOTA_ENTRADA, :QUANTIDADE, "
                    ":SEQUENCIAL_ITEM_ENTRADA, CAST(:DESCRICAO_BEM AS varchar), CAST(:COMPLEMENTO_BEM AS varchar), :ID_CATEGORIA_BEM, "
                    ":ID_MARCA_BEM, :ID_MODELO_BEM, :VALOR_TOTAL, :VALOR_BASE_DEPRECIACAO_BEM, :VIDA_UTIL_BEM, "
                    ":TAXA_DEPRECIACAO_BEM, :VALOR_DEPRECIACAO_ACUMULADA, :CODIGO_OBJETO_CUSTO_BEM, :ID_LOCAL_BEM, "
                    "CAST(:RESPONSAVEL_BEM AS varchar), :ID_BEM, CAST(:OBSERVACAO_LOCAL_BEM AS varchar), :CODIGO_BEM_INICIAL, "
                    ":VALOR_BASE_CIAP, :CREDITA_PIS, :ALIQUOTA_PIS, :CREDITA_COFINS, :ALIQUOTA_COFINS, :ID_AGREGADO, "
                    ":NUMERO_PARCELA_CIAP_BEM, :VALOR_ORIGINAL_CIAP_BEM)"),
                {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), v("SEQUENCIAL_NOTA_ENTRADA")},
                 {QStringLiteral("QUANTIDADE"), v("QUANTIDADE_UND")},
                 {QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item},
                 {QStringLiteral("DESCRICAO_BEM"), v("DESCRICAO_BEM")},
                 {QStringLiteral("COMPLEMENTO_BEM"), v("COMPLEMENTO_BEM")},
                 {QStringLiteral("ID_CATEGORIA_BEM"), v("ID_CATEGORIA_BEM")},
                 {QStringLiteral("ID_MARCA_BEM"), v("ID_MARCA_BEM")},
                 {QStringLiteral("ID_MODELO_BEM"), v("ID_MODELO_BEM")},
                 {QStringLiteral("VALOR_TOTAL"), v("VALOR_UNITARIO_ITEM")},
                 {QStringLiteral("VALOR_BASE_DEPRECIACAO_BEM"), v("VALOR_BASE_DEPRECIACAO_BEM")},
                 {QStringLiteral("VIDA_UTIL_BEM"), v("VIDA_UTIL_BEM")},
                 {QStringLiteral("TAXA_DEPRECIACAO_BEM"), v("TAXA_DEPRECIACAO_BEM")},
                 {QStringLiteral("VALOR_DEPRECIACAO_ACUMULADA"), v("VALOR_DEPRECIACAO_ACUMULADA")},
                 {QStringLiteral("CODIGO_OBJETO_CUSTO_BEM"), v("CODIGO_OBJETO_CUSTO_BEM")},
                 {QStringLiteral("ID_LOCAL_BEM"), v("ID_LOCAL_BEM")},
                 {QStringLiteral("RESPONSAVEL_BEM"), v("RESPONSAVEL_BEM")},
                 {QStringLiteral("ID_BEM"), v("ID_BEM")},
                 {QStringLiteral("OBSERVACAO_LOCAL_BEM"), v("OBSERVACAO_LOCAL_BEM")},
                 {QStringLiteral("CODIGO_BEM_INICIAL"), codBemNew.toInt()},
                 {QStringLiteral("VALOR_BASE_CIAP"), v("VALOR_BASE_CIAP_BEM")},
                 {QStringLiteral("CREDITA_PIS"), v("CREDITA_PIS")},
                 {QStringLiteral("ALIQUOTA_PIS"), v("ALIQUOTA_PIS")},
                 {QStringLiteral("CREDITA_COFINS"), v("CREDITA_COFINS")},
                 {QStringLiteral("ALIQUOTA_COFINS"), v("ALIQUOTA_COFINS")},
                 {QStringLiteral("ID_AGREGADO"), v("ID_AGREGADO")},
                 {QStringLiteral("NUMERO_PARCELA_CIAP_BEM"), v("NUMERO_PARCELA_CIAP_BEM")},
                 {QStringLiteral("VALOR_ORIGINAL_CIAP_BEM"), v("VALOR_ORIGINAL_CIAP_BEM")}});
    }
    // The routine also serves items stored while this window isn't shown; the list is then read
    // only if it was already open.
    if (Patrimonio->Q_SeriePlaca.Active() || isVisible())
        AbreSeriePlaca();
    return true;
}

// The code arrives as a number but is compared as text, so it goes through a whole number first:
// 123.0 becomes "123" and not a form with decimals. With several matches the lowest key is taken,
// and 0 stands for none.
double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaIdBem(double CodigoBem, double CodigoEmpresa)
{
    const QVariant id = Valor(QStringLiteral("SELECT /*PRG #1757*/ id_bem FROM erp_fis.bem WHERE codigo_empresa = :EMPRESA AND "
                                             "codigo_bem = :CODIGO ORDER BY id_bem LIMIT 1"),
                              {{QStringLiteral("EMPRESA"), CodigoEmpresa},
                               {QStringLiteral("CODIGO"), QString::number(static_cast<qint64>(CodigoBem))}});
    return id.isNull() ? 0 : id.toDouble();
}

// Carries the item's present data over to an existing asset, without deleting and creating it as
// GerarBem does, so the asset keeps its key. Only the one asset that has the item's initial code
// in the item's company is updated.
void TF_Nota_Entrada_Detalhe_Item_Novo::atualizaDadosBemPatrimonio()
{
    // A code is looked for within one company; an item that has no company of its own uses the
    // invoice's.
    const double empresa = F("CODIGO_EMPRESA")->IsNull() ? H("CODIGO_EMPRESA")->AsFloat() : F("CODIGO_EMPRESA")->AsFloat();
    const double idBem = BuscaIdBem(F("CODIGO_BEM_INICIAL")->AsFloat(), empresa);
    auto v = [&](const char *c) { return F(c)->Value(); };
    auto t = [&](const char *c) { return F(c)->AsString(); };
    Executa(QStringLiteral(
                "UPDATE /*PRG #1757*/ erp_fis.bem SET descricao = :DESCRICAO, complemento = :COMPLEMENTO, id_categoria = "
                ":ID_CATEGORIA, id_marca_bem = :ID_MARCA_BEM, id_modelo_bem = :ID_MODELO_BEM, valor_aquisicao = :VALOR_AQUISICAO, "
                "valor_base_depreciacao = :VALOR_BASE_DEPRECIACAO, valor_depreciacao_acumulada = :VALOR_DEPRECIACAO_ACUMULADA, "
                "vida_util = :VIDA_UTIL, taxa_depreciacao = :TAXA_DEPRECIACAO, codigo_objeto_custo = CAST(:CODIGO_OBJETO_CUSTO AS "
                "integer), id_local = CAST(:ID_LOCAL AS integer), responsavel = :RESPONSAVEL, observacao_local = :OBSERVACAO_LOCAL, "
                "valor_base_ciap = :VALOR_BASE_CIAP, credita_pis = :CREDITA_PIS, aliquota_pis = :ALIQUOTA_PIS, credita_cofins = "
                ":CREDITA_COFINS, aliquota_cofins = :ALIQUOTA_COFINS, numero_parcela_ciap = :NUMERO_PARCELA_CIAP, "
                "valor_original_ciap = :VALOR_ORIGINAL_CIAP WHERE id_bem = :ID_BEM"),
            {{QStringLiteral("DESCRICAO"), t("DESCRICAO_BEM")},
             {QStringLiteral("COMPLEMENTO"), t("COMPLEMENTO_BEM")},
             {QStringLiteral("ID_CATEGORIA"), v("ID_CATEGORIA_BEM")},
             {QStringLiteral("ID_MARCA_BEM"), v("ID_MARCA_BEM")},
             {QStringLiteral("ID_MODELO_BEM"), v("ID_MODELO_BEM")},
             {QStringLiteral("VALOR_AQUISICAO"), v("VALOR_UNITARIO_ITEM")},
             {QStringLiteral("VALOR_BASE_DEPRECIACAO"), v("VALOR_BASE_DEPRECIACAO_BEM")},
             {QStringLiteral("VALOR_DEPRECIACAO_ACUMULADA"), v("VALOR_DEPRECIACAO_ACUMULADA")},
             {QStringLiteral("VIDA_UTIL"), v("VIDA_UTIL_BEM")},
             {QStringLiteral("TAXA_DEPRECIACAO"), v("TAXA_DEPRECIACAO_BEM")},
             {QStringLiteral("CODIGO_OBJETO_CUSTO"), t("CODIGO_OBJETO_CUSTO_BEM")},
             {QStringLiteral("ID_LOCAL"), t("ID_LOCAL_BEM")},
             {QStringLiteral("RESPONSAVEL"), t("RESPONSAVEL_BEM")},
             {QStringLiteral("OBSERVACAO_LOCAL"), t("OBSERVACAO_LOCAL_BEM")},
             {QStringLiteral("VALOR_BASE_CIAP"), v("VALOR_BASE_CIAP_BEM")},
             {QStringLiteral("CREDITA_PIS"), v("CREDITA_PIS")},
             {QStringLiteral("ALIQUOTA_PIS"), v("ALIQUOTA_PIS")},
             {QStringLiteral("CREDITA_COFINS"), v("CREDITA_COFINS")},
             {QStringLiteral("ALIQUOTA_COFINS"), v("ALIQUOTA_COFINS")},
             {QStringLiteral("NUMERO_PARCELA_CIAP"), v("NUMERO_PARCELA_CIAP_BEM")},
             {QStringLiteral("VALOR_ORIGINAL_CIAP"), v("VALOR_ORIGINAL_CIAP_BEM")},
             {QStringLiteral("ID_BEM"), idBem}});
}

// Removes all instalments of one item, in a scope of its own so that it can be called by itself,
// as when the CIAP is unticked. bGerarParcelasClick calls it inside a wider transaction, together
// with the new rows.
void TF_Nota_Entrada_Detalhe_Item_Novo::excluirCiapItem(qint64 sequencialItemEntrada)
{
    TTransactionScope t(NotaDetalhe->Q_Item_Entrada.Database());
    Executa(QStringLiteral("DELETE FROM ERP_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"),
            {{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), sequencialItemEntrada}});
    t.Commit();
}

// Works only on an item in edit whose category has asset control, and writes the base back into
// the item.
void TF_Nota_Entrada_Detalhe_Item_Novo::Base_Depreciacao_Bem()
{
    if (!EmEdicao())
        return;
    // Shown, the editor knows its category; called by the invoice editor, the item's own is read.
    if (isVisible() ? controle_patrimonial != 1 : OperacaoPatrimonial(H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value()).isEmpty())
        return;
    // Four pairs of old and new values decide: unit value, quantity, CIAP credit and average cost.
    // Whoever changes one of them has to set its pair before calling, as the exit of the credit
    // field and cbGerarCIAPClick do.
    const bool mudou = valor_unitario_Old != valor_unitario_new || quantidade_Old != quantidade_new ||
                       valorBaseCiapOld != valorBaseCiapNew || Custo_medio_unit_old != Custo_medio_unit_new;
    // The present base is handed in together with the flag, so the calculation can tell a base
    // that is still valid from one that has to be formed again.
    F("VALOR_BASE_DEPRECIACAO_BEM")->SetAsFloat(erp::incoming::BaseDepreciacaoBem(V("VALOR_UNITARIO"), V("VALOR_BASE_CIAP_BEM"),
                                                                                  V("VALOR_BASE_DEPRECIACAO_BEM"), mudou));
}

// Stores the item at once and leaves it in edit, without running the handlers attached to its
// post. The page needs this before it writes rows that refer to the item. Callers must expect
// Abort or a database error, and after either the handlers are still in place.
void TF_Nota_Entrada_Detalhe_Item_Novo::GravaItemSemEventos()
{
    TQuery &item = NotaDetalhe->Q_Item_Entrada;
    // A credit of 0 is no CIAP at all; a credit is always less than the unit value.
    if (V("VALOR_BASE_CIAP_BEM") > 0 && !(V("VALOR_BASE_CIAP_BEM") < V("VALOR_UNITARIO_ITEM"))) {
        // A credit of 100 on a unit value of 100 is refused, 99.99 passes. The test comes before
        // the handlers are taken off, so this Abort has nothing to restore.
        MessageDlg(QStringLiteral("ATENÇÃO! O valor ICMS unitário do CIAP ") +
                       FormatFloat(QStringLiteral("#,##0.00"), V("VALOR_BASE_CIAP_BEM")) +
                       QStringLiteral(" (Aba Patrimônio) deve ser menor que o valor unitário do item ") +
                       FormatFloat(QStringLiteral("#,##0.00"), V("VALOR_UNITARIO_ITEM")),
                   mtError, {mbOK});
        Abort();
    }
    // Both handlers are kept in local copies and put back on success as well as on failure. Left
    // at nullptr, every later post of the item would skip its usual work.
    auto eventoBefore = item.BeforePost;
    auto eventoAfter = item.AfterPost;
    item.BeforePost = nullptr;
    item.AfterPost = nullptr;
    try {
        if (!EmEdicao())
            item.Edit();
        // Called by hand because the BeforePost handler is off at this moment; the item must still
        // be prepared for storing.
        NotaDetalhe->BeforePostItemEntrada();
        TTransactionScope t(item.Database());
        // Post only puts the row into the cache and ApplyUpdates sends it. The cache is cleared by
        // CommitUpdates after the commit, so a failure before that doesn't lose the pending
        // change.
        item.Post();
        item.ApplyUpdates();
        t.Commit();
        item.CommitUpdates();
    } catch (...) {
        // The handlers come back and the item returns to edit before the error goes on, so the
        // user can correct the entry and try again.
        item.BeforePost = eventoBefore;
        item.AfterPost = eventoAfter;
        if (!EmEdicao())
            item.Edit();
        throw;
    }
    item.BeforePost = eventoBefore;
    item.AfterPost = eventoAfter;
    // Callers go on writing to the item's fields right after this, and a post has ended the edit
    // state.
    item.Edit();
}

// Last step for the item's assets; false tells the caller not to go on. The instalments are
// checked first, because a mismatch there can't be waved through, whereas a difference in the
// quantities is left to the user.
bool TF_Nota_Entrada_Detalhe_Item_Novo::PassaBensObjetosCusto()
{
    if (!validaSomaParcelaCIAPBem())
        return false;
    // Without asset control the whole page is hidden, and for a return the page of units is. In
    // both cases there are no units to spread, and that is no obstacle.
    if (!TabSheet1->TabVisible() || !Patrimonio->TabSheet9->TabVisible())
        return true;
    // qtde_objeto is the sum found at the last opening of the locations. With 10 units bought and
    // 7 placed the user is asked, and on yes 7 assets get a cost object. A Null quantity isn't
    // compared.
    if (!F("QUANTIDADE_CONVERSAO")->IsNull() && qtde_objeto.toDouble() != V("QUANTIDADE_CONVERSAO") &&
        MessageDlg(QStringLiteral("A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá ser igual "
                                  "a quantidade Compra do Item da Nota! Deseja continuar?"),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return false;
    AtribuiBensObjetosCusto();
    return true;
}

// Hands the item's assets out to its cost objects in sequence. With locations of 2 and 3 units and
// assets 11 to 16, assets 11 and 12 go to the first, 13 to 15 to the second, and 16 is unchanged.
void TF_Nota_Entrada_Detalhe_Item_Novo::AtribuiBensObjetosCusto()
{
    TQuery locais;
    // The locations are taken in the order of their entry keys, so running this again gives the
    // same distribution. A missing quantity counts as 0 and takes no asset.
    locais.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ l.codigo_objeto_custo, coalesce(l.quantidade, 0) FROM "
                                      "erp_fis.localizacao_bem l JOIN erp_ger.objeto_custo o ON o.codigo_objeto_custo = "
                                      "l.codigo_objeto_custo WHERE l.sequencial_item_entrada = :I ORDER BY l.id_localizacao_bem"));
    locais.ParamByName(QStringLiteral("I"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
    locais.Open();
    TQuery Q_Bens;
    // This cursor moves on across the locations and isn't reset for each one, so no asset is
    // handed out twice. Quantities are cut to whole units, 2.7 to 2, and the loop stops early when
    // the assets run out.
    Q_Bens.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ id_bem FROM erp_fis.bem WHERE sequencial_item_entrada = :I ORDER BY id_bem"));
    Q_Bens.ParamByName(QStringLiteral("I"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
    Q_Bens.Open();
    // Each location takes the next assets, as many as its units; assets left over keep their cost object.
    for (locais.First(); !locais.Eof() && !Q_Bens.Eof(); locais.Next())
        for (int k = 0; k < static_cast<int>(locais.Fields[1]->AsFloat()) && !Q_Bens.Eof(); ++k, Q_Bens.Next())
            Executa(QStringLiteral("UPDATE /*PRG #1757*/ erp_fis.bem SET codigo_objeto_custo = :O WHERE id_bem = :B"),
                    {{QStringLiteral("O"), locais.Fields[0]->Value()}, {QStringLiteral("B"), Q_Bens.Fields[0]->Value()}});
}

// ---- Presumed PIS/COFINS credit ------------------------------------------------------------------

double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaAliquotaObservacaoImposto(int Imposto, const QString &cfop, int empresa)
{
    // A missing rate and a failing query both give 0, so the caller can calculate with the result
    // in any case.
    try {
        // The operation is compared as text, so an empty or non-numeric code just finds nothing.
        // Entries of the company and entries for all companies are equal candidates; the lowest
        // key among them wins.
        const QVariant r = Valor(QStringLiteral("SELECT /*PRG #1757*/ aliquota FROM erp_mat.observacao_imposto WHERE "
                                                "sequencial_natureza_operacao::text = :CFOP AND codigo_tipo_imposto = :IMPOSTO AND "
                                                "(codigo_empresa = :EMPRESA OR codigo_empresa IS NULL) ORDER BY "
                                                "id_observacao_imposto LIMIT 1"),
                                 {{QStringLiteral("CFOP"), cfop}, {QStringLiteral("IMPOSTO"), Imposto}, {QStringLiteral("EMPRESA"), empresa}});
        return r.isNull() ? 0 : r.toDouble();
    } catch (const Exception &) {
        return 0;
    }
}

// Gives the rate as a fraction, ready to be multiplied with an amount. It reads from the query it
// is handed and not from the form's item, so it can serve other rows as well.
double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaAliquotaPisCofins(TQuery &QueryItem, int Imposto)
{
    double a = 0;
    try {
        // The classification of the product goes before that of the material, and among several
        // products the first by sequence counts. The stored percentage becomes a fraction here, 60
        // to 0.6.
        const QVariant p = Valor(QStringLiteral(
                                     "SELECT /*PRG #1757*/ coalesce(cp.credito_presumido_pis_cofins, cm.credito_presumido_pis_cofins) / 100 "
                                     "FROM erp_mat.material m LEFT JOIN erp_fis.classificacao_fiscal cm ON "
                                     "cm.id_classificacao_fiscal = m.id_classificacao_fiscal LEFT JOIN erp_ven.produto pr ON "
                                     "pr.codigo_material = m.codigo_material LEFT JOIN erp_fis.classificacao_fiscal cp ON "
                                     "cp.id_classificacao_fiscal = pr.id_classificacao_fiscal WHERE m.codigo_material = :M "
                                     "ORDER BY pr.sequencial_produto LIMIT 1"),
                                 {{QStringLiteral("M"), QueryItem.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsLargeInt()}});
        a = p.isNull() ? 0 : p.toDouble();
    } catch (const Exception &) {
        a = 0;
    }
    // The query handed in need not have a company column. If it is absent or Null, the invoice's
    // company is used.
    TField *empresa = QueryItem.FindField(QStringLiteral("CODIGO_EMPRESA"));
    const double r = BuscaAliquotaObservacaoImposto(
        Imposto, QueryItem.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsString().trimmed(),
        empresa && !empresa->IsNull() ? empresa->AsInteger() : H("CODIGO_EMPRESA")->AsInteger());
    // With a presumed credit of 0.6 and a tax rate of 7.5 the result is 0.045; without a presumed
    // credit the full rate applies, 0.075. A tax rate of 0 gives 0 in both cases.
    return a > 0 ? a * r / 100 : r / 100;
}
