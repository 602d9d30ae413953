// The order list as a screen against the database: the search controls and what they list, the
// totals and colours, the buttons of the focused order, the print marks ticked in the grid, the
// lookups of the search field, the export of the grid and the call of the add-order screens.
#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "ExtCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoDetalhe.h"
#include "U_DigitacaoPedidoParametroRelatorio.h"
#include "U_DigitacaoPedidoTela.h"
#include "U_PesquisaGlobal5.h"
#include "LeituraPdf.h"
#include "UiDataBaseFixture.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>

#include <zlib.h>

using namespace erp::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Companies 1 and 2 allowed to the user; client 10 of agent 5 in region 1; category 1; price
// table, condition and charge types; products 1 and 2.
const char *const Cadastro = R"(
DELETE FROM erp_ven.item_pedido; DELETE FROM erp_ven.pedido; DELETE FROM erp_fin.cliente_representante;
DELETE FROM erp_fin.cliente; DELETE FROM erp_ven.entidade; DELETE FROM erp_ven.parametros; DELETE FROM erp.config_erp;
DELETE FROM erp_ven.categoria_pedido; DELETE FROM erp_ven.categoria_pedido_representante; DELETE FROM erp_fin.representante;
DELETE FROM erp_ven.produto; DELETE FROM erp_mat.material; DELETE FROM erp_ven.tabela_preco; DELETE FROM erp_ven.condicao_pagamento;
DELETE FROM erp_ven.parcela_condicao; DELETE FROM erp_fin.condicao_situacao; DELETE FROM erp_fin.especie_cobranca;
DELETE FROM erp_rh.funcionario; DELETE FROM erp_fin.cep; DELETE FROM erp_fin.cidade; DELETE FROM erp_fin.regiao_venda;
DELETE FROM erp_fin.regiao_usuario; DELETE FROM erp_fin.historico_bloqueio_cliente; DELETE FROM erp_ven.ocorrencia_tabela_preco;
DELETE FROM erp_mat.inutilizacao_nfe; DELETE FROM erp_ven.motivo_cancelamento; DELETE FROM erp_mat.nota_saida;
DELETE FROM erp_ven.equipe_venda_usuario; DELETE FROM erp_ven.equipe_venda; DELETE FROM erp_ven.boletim_pedido_refaturado;
DELETE FROM erp.empresa_usuario; DELETE FROM erp_fin.especie_cobranca_repres; DELETE FROM erp_fin.especie_cobranca_cliente;
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj) VALUES (1, 'Frigorífico Modelo', '12345678000195'),
  (2, 'Filial Sul', NULL), (3, 'Filial Norte', NULL) ON CONFLICT (codigo_empresa) DO UPDATE SET razao_social = excluded.razao_social,
  cnpj = excluded.cnpj;
INSERT INTO erp.config_erp (calculo_faturamento) VALUES ('METODO_A');
INSERT INTO erp_ven.parametros (codigo_empresa, dias_maximo_entrega) VALUES (1, 10), (2, NULL);
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (1, 'Venda'), (2, 'Bonificação');
INSERT INTO erp_ven.categoria_pedido_representante VALUES (1, 5);
INSERT INTO erp_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge) VALUES (1, 'Porto Alegre', 'RS', 4314902),
  (2, 'Vila Nova', 'RS', NULL);
INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('90000-000', 1), ('95000-000', 2), ('96000-000', NULL);
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, cep) VALUES (100, 100, 'Mercado Central', '90000-000'),
  (200, 200, 'Agente Norte', '90000-000');
INSERT INTO erp_fin.regiao_venda VALUES (1, 'Capital'), (2, 'Serra');
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, nome_fantazia, uf, id_entidade, cgc, cep, cidade, endereco,
                             sequencial_regiao_venda, codigo_situacao_cliente, tipo_pessoa)
VALUES (10, 'Mercado Central Ltda', 'Central', 'RS', 100, '11111111000111', '90000-000', 'Porto Alegre', 'Rua A, 10',
        1, 1, 'J');
INSERT INTO erp_fin.representante (codigo_representante, id_entidade, codigo_entidade, fantasia, razao_social)
VALUES (5, 200, 200, 'Norte', 'Agente Norte Ltda');
INSERT INTO erp_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (10, 5);
INSERT INTO erp_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco) VALUES (1, 10, 'Varejo', 'UN');
INSERT INTO erp_ven.condicao_pagamento VALUES (1, '30', '30 dias', '30'), (2, '0', 'Sem parcelas', '');
INSERT INTO erp_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias) VALUES (1, 1, 30);
INSERT INTO erp_fin.condicao_situacao (codigo_situacao_cliente, sequencial_condicao_pagamento) VALUES (1, 1), (1, 2);
INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api) VALUES
  (1, 'Boleto', 'BL', 0), (2, 'Cartão', 'CT', 1), (3, 'Cartão POS', 'CT', 0);
INSERT INTO erp_mat.material (codigo_material, descricao, tipo_material) VALUES (1, 'Carne', 'P');
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_material, peso_liquido, codigo_unidade_medida,
                             codigo_unidade_peso) VALUES (1, '1001', 'Costela', 1, 1, 'KG', 'KG'),
  (2, '1002', 'Picanha', 1, 1, 'KG', 'KG');
INSERT INTO erp_ven.motivo_cancelamento VALUES (1, 'Automático'), (2, 'Cliente desistiu');
INSERT INTO erp_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca) VALUES (5, 1), (5, 2), (5, 3);
)";

// The cells of the first sheet of an XLSX file by reference ("A1"), as text.
QMap<QString, QString> LePlanilha(const QString &arquivo)
{
    QMap<QString, QByteArray> membros;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << arquivo.toStdString();
        return {};
    }
    const QByteArray zip = f.readAll();
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    qsizetype fim = zip.size() - 22;
    while (fim >= 0 && u32(fim) != 0x06054b50)
        --fim;
    if (fim < 0) {
        ADD_FAILURE() << "not a zip archive";
        return {};
    }
    qsizetype entrada = u32(fim + 16);
    for (int i = 0, n = u16(fim + 10); i < n; ++i) {
        const quint16 metodo = u16(entrada + 10);
        const quint32 compactado = u32(entrada + 20), tamanho = u32(entrada + 24);
        const quint16 nome = u16(entrada + 28), extra = u16(entrada + 30), comentario = u16(entrada + 32);
        const quint32 local = u32(entrada + 42);
        const QString membro = QString::fromUtf8(zip.mid(entrada + 46, nome));
        const qsizetype dados = local + 30 + u16(local + 26) + u16(local + 28);
        QByteArray conteudo(qsizetype(tamanho), Qt::Uninitialized);
        if (metodo == 0) {
            conteudo = zip.mid(dados, compactado);
        } else {
            z_stream z{};
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + dados));
            z.avail_in = compactado;
            z.next_out = reinterpret_cast<Bytef *>(conteudo.data());
            z.avail_out = tamanho;
            EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
            inflateEnd(&z);
        }
        membros.insert(membro, conteudo);
        entrada += 46 + nome + extra + comentario;
    }
    QStringList textos;
    QXmlStreamReader sst(membros.value(QStringLiteral("xl/sharedStrings.xml")));
    while (!sst.atEnd()) {
        sst.readNext();
        if (sst.isStartElement() && sst.name() == QLatin1String("si"))
            textos << QString();
        else if (sst.isStartElement() && sst.name() == QLatin1String("t") && !textos.isEmpty())
            textos.last() += sst.readElementText();
    }
    QMap<QString, QString> celulas;
    QXmlStreamReader ws(membros.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, tipo;
    while (!ws.atEnd()) {
        ws.readNext();
        if (ws.isStartElement() && ws.name() == QLatin1String("c")) {
            ref = ws.attributes().value(QLatin1String("r")).toString();
            tipo = ws.attributes().value(QLatin1String("t")).toString();
        } else if (ws.isStartElement() && (ws.name() == QLatin1String("v") || ws.name() == QLatin1String("t"))) {
            const QString v = ws.readElementText();
            celulas[ref] = tipo == QLatin1String("s") ? textos.value(v.toInt()) : v;
        }
    }
    return celulas;
}

class PedidoTelaTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        sql(QString::fromUtf8(Cadastro));
        sql("UPDATE erp.config_erp SET gerar_romaneio_pedido = 1; DELETE FROM erp.preferencia_usuario;"
            " DELETE FROM erp_ven.liberacao_preco");
        usuario = Local("SELECT upper(session_user)").toString();
        sql(QStringLiteral("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_pedidos,"
                           " cancelar_pedido) VALUES (1, 'Vendedor', '%1', 1, 1)").arg(usuario));
        sql(QStringLiteral("INSERT INTO erp.empresa_usuario VALUES ('%1', 1), ('%1', 2)").arg(usuario));
        Local("SELECT set_config('erp.no_insert', '0', false), set_config('erp.no_update', '0', false),"
              " set_config('erp.no_delete', '0', false), set_config('erp.empresa', '1', false)");
    }
    void TearDown() override
    {
        DefineAdicionaPedidoRomaneio({});
        delete tela;
        UiDataBaseTest::TearDown();
    }

    // An order of client 10 issued `dias` days from today with one item of 10 kilos at `preco`.
    qint64 Pedido(int dias = 0, const QString &situacao = QStringLiteral("E"), double preco = 5)
    {
        const qint64 seq = sql("SELECT nextval('erp_ven.sq_pedido')").toLongLong();
        sql(QStringLiteral("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente,"
                           " codigo_entidade_cliente, codigo_representante, codigo_entidade_representante,"
                           " sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento,"
                           " id_especie_cobranca, situacao, fechado, data_emissao, sequencial_regiao_venda,"
                           " codigo_modalidade_frete)"
                           " VALUES (%1, %1, 1, 10, 100, 5, 200, 1, 1, 1, 1, '%3', 1, current_date + %2, 1, 0)")
                .arg(seq).arg(dias).arg(situacao));
        sql(QStringLiteral("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
                           " quantidade, valor_unitario, tipo_unidade_medida) VALUES"
                           " (nextval('erp_ven.sq_item_pedido'), %1, 1, 10, %2, 'P')")
                .arg(seq).arg(preco));
        return seq;
    }

    TF_DigitacaoPedidoTela &Abre()
    {
        tela = CreateForm<TF_DigitacaoPedidoTela>(Application);
        showAndActivate(tela);
        return *tela;
    }
    QStringList Listados()
    {
        QStringList r;
        TQuery *m = tela->MainTable;
        if (!m->Active())
            return r;
        for (m->First(); !m->Eof(); m->Next())
            r << m->FieldByName("SEQUENCIAL_PEDIDO")->AsString();
        r.sort();
        return r;
    }
    static QStringList Chaves(std::initializer_list<qint64> l)
    {
        QStringList r;
        for (qint64 v : l)
            r << QString::number(v);
        r.sort();
        return r;
    }
    void Localiza() { click("B_Localiza", tela); }
    void Tecla(TControlBase *c, WORD tecla)
    {
        c->OnKeyDown(dynamic_cast<TObject *>(c), tecla, TShiftState());
    }

    TF_DigitacaoPedidoTela *tela = nullptr;
    QString usuario;
};

TEST_F(PedidoTelaTest, SearchControlsListTheOrdersWithTotalsAndColours)
{
    const qint64 pendente = Pedido(0, "E", 5), cancelado = Pedido(0, "C", 3), aprovado = Pedido(0, "A", 2);
    const qint64 ontem = Pedido(-1, "A", 1);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET desconto_especial = 2.5 WHERE sequencial_pedido = %1").arg(pendente));
    TF_DigitacaoPedidoTela &f = Abre();
    EXPECT_EQ(f.Caption(), U("Digitação Pedido Venda"));
    EXPECT_TRUE(Listados().isEmpty()) << "nothing listed before the first search";
    EXPECT_FALSE(f.B_Altera->isEnabled());
    EXPECT_FALSE(f.B_Exclui->isVisibleTo(&f));

    Localiza();
    EXPECT_EQ(Listados(), Chaves({pendente, cancelado, aprovado}));
    EXPECT_EQ(f.lblQtdPedidos->Caption(), QStringLiteral("3 Pedidos"));
    EXPECT_EQ(f.lblTotalValor->Caption(), FormatFloat(",0.00", 100));
    EXPECT_EQ(f.lblTotalPeso->Caption(), FormatFloat(",0.000", 30));
    EXPECT_EQ(f.lblTotalDesconto->Caption(), FormatFloat(",0.00", 2.5));
    EXPECT_TRUE(f.B_Altera->isEnabled());

    // Situations: one ticked filters; all eight (through "Todas Situações") add no condition.
    f.chkSituacao[5]->SetChecked(true);  // Cancelados
    Localiza();
    EXPECT_EQ(Listados(), Chaves({cancelado}));
    f.chkTodasSituacoes->SetChecked(true);
    for (TCheckBox *c : f.chkSituacao)
        EXPECT_TRUE(c->Checked());
    Localiza();
    EXPECT_EQ(Listados().size(), 3);
    f.chkSituacao[0]->SetChecked(false);
    EXPECT_FALSE(f.chkTodasSituacoes->Checked()) << "unticking one unticks the whole";
    f.chkSituacao[0]->SetChecked(true);
    EXPECT_TRUE(f.chkTodasSituacoes->Checked()) << "ticking the eighth ticks the whole";

    // Period: yesterday; custom dates show their edits.
    f.ComboPeriodo->SetItemIndex(1);
    f.ComboPeriodo->UserClick();
    Localiza();
    EXPECT_EQ(Listados(), Chaves({ontem}));
    EXPECT_FALSE(f.DataInicial->isVisibleTo(&f));
    f.ComboPeriodo->SetText(QStringLiteral("Periodo Personalizado"));
    f.ComboPeriodo->UserClick();
    EXPECT_TRUE(f.DataInicial->isVisibleTo(&f));
    const QDate hoje = QDate::currentDate();
    f.DataInicial->SetDate(QDateToDateTime(hoje.addDays(-1)));
    f.DataFinal->SetDate(QDateToDateTime(hoje));
    Localiza();
    EXPECT_EQ(Listados().size(), 4);

    // An order number typed ignores period and situations (their controls go off).
    f.ComboPeriodo->SetItemIndex(1);
    f.ComboPeriodo->UserClick();
    f.Word_Search->SetText(QString::number(pendente));
    EXPECT_FALSE(f.ComboPeriodo->isEnabled());
    EXPECT_FALSE(f.gbSituacoes->isEnabled());
    Localiza();
    EXPECT_EQ(Listados(), Chaves({pendente}));
    f.Word_Search->Clear();
    EXPECT_TRUE(f.ComboPeriodo->isEnabled());

    // Colours by the list situation; a situation without a box keeps the default.
    EXPECT_EQ(TF_DigitacaoPedidoTela::CorSituacao(QStringLiteral("Cancelado")), TColor(9175180));
    EXPECT_EQ(TF_DigitacaoPedidoTela::CorSituacao(QStringLiteral("Incompleto")), clRed);
    EXPECT_EQ(TF_DigitacaoPedidoTela::CorSituacao(QString()), clDefault);
    f.ComboPeriodo->SetItemIndex(0);
    f.ComboPeriodo->UserClick();
    Localiza();
    f.MainTable->Locate("SEQUENCIAL_PEDIDO", pendente);
    for (int row = 0; row < 3; ++row) {
        if (row == f.grd_Pedido->Row())
            continue;
        TColor fundo = clWindow, fonte = clWindowText;
        f.grd_Pedido->OnGetCellColors(nullptr, row, f.grd_Pedido->Columns(0), fundo, fonte);
        EXPECT_EQ(fonte, TF_DigitacaoPedidoTela::CorSituacao(f.grd_Pedido->ValueAt(row, "SITUACAO_PED").toString()));
    }
}

// The items of the focused order show their amounts with the cents and their quantity and weight
// with the decimal comma: 10 kg at 23,4 a kilo is "23,40" and "234,00", never "23,4" or "234", and
// the 10 ordered read "10,000" as the weight does.
TEST_F(PedidoTelaTest, TheItemsGridShowsAmountsWithTheirCents)
{
    const qint64 pedido = Pedido(0, "E", 23.4);
    TF_DigitacaoPedidoTela &f = Abre();
    Localiza();
    ASSERT_TRUE(f.MainTable->Locate("SEQUENCIAL_PEDIDO", pedido));
    QStringList celulas;
    QAbstractItemModel *m = f.grd_Itens->model();
    ASSERT_EQ(m->rowCount(), 1);
    for (const char *campo : {"QUANTIDADE", "PESO", "VALOR_UNITARIO", "VALOR_TOTAL"})
        for (int c = 0; c < f.grd_Itens->ColumnCount(); ++c)
            if (f.grd_Itens->Columns(c)->FieldName == QLatin1String(campo))
                celulas << m->index(0, c).data().toString();
    EXPECT_EQ(celulas, (QStringList{"10,000", "10,000", "23,40", "234,00"}));
}

TEST_F(PedidoTelaTest, TheSituationBoxesComeBackAsTheUserLeftThem)
{
    {
        TF_DigitacaoPedidoTela &f = Abre();
        f.chkSituacao[1]->SetChecked(true);
        f.chkSituacao[4]->SetChecked(true);
        f.Close();
        delete tela;
        tela = nullptr;
    }
    TF_DigitacaoPedidoTela &f = Abre();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(f.chkSituacao[i]->Checked(), i == 1 || i == 4) << i;
    EXPECT_FALSE(f.chkTodasSituacoes->Checked());
}

TEST_F(PedidoTelaTest, EnterOnAnOrderNumberFoundAloneOpensTheEditor)
{
    const qint64 pedido = Pedido();
    TF_DigitacaoPedidoTela &f = Abre();
    f.ComboOperador->SetText(QStringLiteral(">="));
    f.Word_Search->SetText(QString::number(pedido));
    Tecla(f.Word_Search, 13);  // ">=": searched, not opened
    EXPECT_EQ(Listados(), Chaves({pedido}));

    f.ComboOperador->SetText(QStringLiteral("="));
    dialogs.expectModal<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe &e) {
        EXPECT_EQ(F_DigitacaoPedido, f.Lista);
        EXPECT_EQ(f.MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt(), pedido);
        click("B_Sair", &e);
    });
    Tecla(f.Word_Search, 13);
    EXPECT_EQ(Listados(), Chaves({pedido})) << "the search runs again after the editor";
    EXPECT_FALSE(f.Lista->ChamadaTelaDetalhe);
}

// "Novo" right after the screen opens, before any search: the editor opens on a new order.
TEST_F(PedidoTelaTest, NewBeforeAnySearchOpensTheEditorOnANewOrder)
{
    TF_DigitacaoPedidoTela &f = Abre();
    ASSERT_FALSE(f.MainTable->Active()) << "the list shows no order before a search";
    bool aberto = false;
    dialogs.expectModal<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe &e) {
        aberto = true;
        EXPECT_EQ(f.MainTable->State(), dsInsert);
        f.MainTable->Cancel();
        click("B_Sair", &e);
    });
    click("B_Novo", &f);
    EXPECT_TRUE(aberto);
}

TEST_F(PedidoTelaTest, PriceReleaseBoxListsOrdersWaitingForARelease)
{
    const qint64 aguardando = Pedido(), liberado = Pedido(), normal = Pedido();
    // A second item of the waiting order waits too; a cancelled one does not count.
    sql(QStringLiteral("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
                       " quantidade, valor_unitario, tipo_unidade_medida, rotulo) VALUES"
                       " (nextval('erp_ven.sq_item_pedido'), %1, 2, 1, 5, 'P', NULL),"
                       " (nextval('erp_ven.sq_item_pedido'), %1, 2, 1, 5, 'P', 'CANCELADO')")
            .arg(aguardando));
    sql(QStringLiteral("UPDATE erp_ven.item_pedido SET valor_unitario_minimo = 6 WHERE sequencial_pedido IN (%1, %2);"
                       " UPDATE erp_ven.item_pedido SET valor_unitario_minimo = 4 WHERE sequencial_pedido = %3;"
                       " INSERT INTO erp_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, preco_liberado,"
                       "   sequencial_item_pedido)"
                       "   SELECT 1, 1, 5, sequencial_item_pedido FROM erp_ven.item_pedido WHERE sequencial_pedido = %2")
            .arg(aguardando).arg(liberado).arg(normal));
    {
        TF_DigitacaoPedidoTela &f = Abre();
        EXPECT_FALSE(f.pnlLiberacao->isVisibleTo(&f)) << "only for users who release prices";
        delete tela;
        tela = nullptr;
    }
    sql("UPDATE erp_rh.funcionario SET permite_liberar_preco_venda = 1");
    TF_DigitacaoPedidoTela &f = Abre();
    ASSERT_TRUE(f.pnlLiberacao->isVisibleTo(&f));
    EXPECT_FALSE(f.chkAguardandoLiberacao->Checked());
    f.chkAguardandoLiberacao->SetChecked(true);  // ticking runs the search
    EXPECT_EQ(Listados(), Chaves({aguardando}));
    EXPECT_EQ(f.MainTable->FieldByName("QTDE_AGUARDANDO_LIBERACAO")->AsInteger(), 2) << "the items waiting";
    TColumn *coluna = f.grd_Pedido->ColumnByFieldName(QStringLiteral("QTDE_AGUARDANDO_LIBERACAO"));
    ASSERT_NE(coluna, nullptr);
    EXPECT_FALSE(coluna->Visible()) << "kept with the order's other columns, not shown";
    f.chkAguardandoLiberacao->SetChecked(false);
    EXPECT_EQ(Listados(), Chaves({aguardando, liberado, normal}));
    f.MainTable->Locate("SEQUENCIAL_PEDIDO", aguardando);
    EXPECT_EQ(f.MainTable->FieldByName("QTDE_AGUARDANDO_LIBERACAO")->AsInteger(), 0) << "counted only when asked for";
}

TEST_F(PedidoTelaTest, TheChosenCompanySaysWhetherItsExpeditionIsTheSimplifiedOne)
{
    sql("UPDATE erp_ven.parametros SET expedicao_manual_simplificada = 1 WHERE codigo_empresa = 1");
    TF_DigitacaoPedidoTela &f = Abre();
    EXPECT_TRUE(f.Lista->ProcessoSimplificadoExpedicaoManual);
    f.ComboEmpresa->SetKeyValue(2);  // its parameter is null
    f.ComboEmpresaCloseUp(nullptr);
    EXPECT_FALSE(f.Lista->ProcessoSimplificadoExpedicaoManual);
    f.ComboEmpresa->SetKeyValue(1);
    f.ComboEmpresaCloseUp(nullptr);
    EXPECT_TRUE(f.Lista->ProcessoSimplificadoExpedicaoManual);
}

TEST_F(PedidoTelaTest, ButtonsFollowTheFocusedOrderAndTheUsersRights)
{
    const qint64 aberto = Pedido(), cancelado = Pedido(0, "C"), contrato = Pedido(), expedido = Pedido(0, "A");
    const qint64 aprovado = Pedido(0, "A");
    sql(QStringLiteral("UPDATE erp_ven.pedido SET id_contrato = 7 WHERE sequencial_pedido = %1").arg(contrato));
    sql(QStringLiteral("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, expedido) VALUES (880, 1, 1);"
                       " UPDATE erp_ven.pedido SET sequencial_romaneio = 880 WHERE sequencial_pedido = %1").arg(expedido));
    sql("UPDATE erp_ven.categoria_pedido SET necessita_aprovacao = 'S' WHERE sequencial_categoria_pedido = 1");
    TF_DigitacaoPedidoTela &f = Abre();
    EXPECT_TRUE(f.B_Carregamento->isVisibleTo(&f)) << "the configuration builds load lists from the list";
    Localiza();
    struct Caso {
        qint64 pedido;
        bool cancela, carregamento, altera;
    } casos[] = {{aberto, true, true, true},
                 {cancelado, false, false, true},
                 {contrato, true, true, false},
                 {expedido, true, false, true}};
    for (const Caso &c : casos) {
        ASSERT_TRUE(f.MainTable->Locate("SEQUENCIAL_PEDIDO", c.pedido));
        EXPECT_EQ(f.B_Cancela->isEnabled(), c.cancela) << c.pedido;
        EXPECT_EQ(f.B_Carregamento->isEnabled(), c.carregamento) << c.pedido;
        EXPECT_EQ(f.B_Altera->isEnabled(), c.altera) << c.pedido;
    }

    // A user without the right to alter approved orders is refused; "Altera" stays off until
    // another order is focused.
    ASSERT_TRUE(f.MainTable->Locate("SEQUENCIAL_PEDIDO", aprovado));
    ASSERT_EQ(f.MainTable->FieldByName("SITUACAO_PED")->AsString(), QStringLiteral("Aprovado"));
    dialogs.expectMessage(U("ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as permissões do "
                            "funcionário!"));
    click("B_Altera", &f);
    EXPECT_FALSE(f.B_Altera->isEnabled());
    f.MainTable->Locate("SEQUENCIAL_PEDIDO", aberto);
    EXPECT_TRUE(f.B_Altera->isEnabled());

    // Without the cancelling right the button stays off.
    sql("UPDATE erp_rh.funcionario SET cancelar_pedido = 0");
    f.MainTable->Locate("SEQUENCIAL_PEDIDO", contrato);
    EXPECT_FALSE(f.B_Cancela->isEnabled());
}

TEST_F(PedidoTelaTest, TheGridsPrintTickIsAMarkNeverWrittenThatThePrintTakes)
{
    const qint64 a = Pedido(), b = Pedido();
    TF_DigitacaoPedidoTela &f = Abre();
    Localiza();
    TColumn *imprime = f.grd_Pedido->ColumnByFieldName("SELECIONA");
    ASSERT_NE(imprime, nullptr);
    f.MainTable->Locate("SEQUENCIAL_PEDIDO", b);
    const QModelIndex celula = f.grd_Pedido->model()->index(f.grd_Pedido->Row(), imprime->Index());
    // Order b has no delivery date and an empty category would be refused on a real save: the tick
    // passes no save check.
    sql(QStringLiteral("UPDATE erp_ven.pedido SET sequencial_categoria_pedido = NULL WHERE sequencial_pedido = %1").arg(b));
    ASSERT_TRUE(f.grd_Pedido->model()->setData(celula, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(f.MainTable->FieldByName("SELECIONA")->AsInteger(), 1);
    EXPECT_FALSE(f.MainTable->UpdatesPending()) << "the mark is never written";
    EXPECT_TRUE(sql(QStringLiteral("SELECT sequencial_categoria_pedido IS NULL FROM erp_ven.pedido WHERE"
                                   " sequencial_pedido = %1").arg(b)).toBool());

    auto impressos = [&] {
        QStringList r;
        dialogs.expectModal<TF_DigitacaoPedidoParametroRelatorio>([&](TF_DigitacaoPedidoParametroRelatorio &p) {
            for (const auto &pedido : pedidos::LePedidos(false))
                r << pedido.campos.value("SEQUENCIAL_PEDIDO").toString();
            p.Close();
        });
        click("B_Print", &f);
        return r;
    };
    f.MainTable->Locate("SEQUENCIAL_PEDIDO", a);
    EXPECT_EQ(impressos(), Chaves({b})) << "the ticked order, not the current one";
    click("B_InverterSelecao", &f);
    EXPECT_EQ(impressos(), Chaves({a}));
    click("B_DesmarcarTodos", &f);
    EXPECT_EQ(impressos(), Chaves({a})) << "none ticked: the current order";
    click("B_SelecionarTodos", &f);
    EXPECT_EQ(impressos(), Chaves({a, b}));
    EXPECT_FALSE(f.MainTable->UpdatesPending());
}

TEST_F(PedidoTelaTest, F3OpensTheLookupOfTheSearchFieldAndTheNameFollowsTheCode)
{
    sql(QStringLiteral("UPDATE erp_rh.funcionario SET visualizar_pedidos = 0;"
                       " INSERT INTO erp_fin.regiao_usuario (usuario, sequencial_regiao_venda) VALUES ('%1', 2)")
            .arg(usuario));
    TF_DigitacaoPedidoTela &f = Abre();
    EXPECT_FALSE(f.B_PesquisaCampo->isVisibleTo(&f));
    Tecla(f.Word_Search, 114);  // no lookup for the order number

    f.ComboCampo->SetText(QStringLiteral("Cliente"));
    f.ComboCampo->UserClick();
    EXPECT_TRUE(f.B_PesquisaCampo->isVisibleTo(&f));
    dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
        EXPECT_TRUE(p.Query->Locate(U("Código"), 10));
        click("B_OK", &p);
    });
    Tecla(f.Word_Search, 114);
    EXPECT_EQ(f.Word_Search->Text(), QStringLiteral("10"));
    EXPECT_EQ(f.lblNomeCampo->Caption(), QStringLiteral("Central"));

    // Regions: "< Todas >" and, for a user who does not see every region, only his own.
    f.ComboCampo->SetText(U("Região de Venda"));
    f.ComboCampo->UserClick();
    EXPECT_TRUE(f.Word_Search->Text().isEmpty()) << "choosing a field clears the text";
    dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
        QStringList nomes;
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
            nomes << p.Query->FieldByName("Nome")->AsString();
        EXPECT_EQ(nomes, (QStringList{"< Todas >", "Serra"}));
        p.Query->Locate(U("Código"), 2);
        click("B_OK", &p);
    });
    click("B_PesquisaCampo", &f);
    EXPECT_EQ(f.lblNomeCampo->Caption(), QStringLiteral("Serra"));
    f.Word_Search->SetText(QStringLiteral("1"));
    f.Word_SearchExit(nullptr);
    EXPECT_TRUE(f.lblNomeCampo->Caption().isEmpty()) << "region 1 is not the user's";
}

TEST_F(PedidoTelaTest, ExportToExcelWritesTheGridAsShown)
{
    const qint64 a = Pedido(0, "E", 5), b = Pedido(0, "A", 2.5);
    TF_DigitacaoPedidoTela &f = Abre();
    Localiza();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("pedidos.xlsx");
    dialogs.expectFileDialog(arquivo);
    dialogs.expectMessage(U("Exportação do grid concluída."));
    click("B_ExportarExcel", &f);
    const QMap<QString, QString> c = LePlanilha(arquivo);
    EXPECT_EQ(c.value("A1"), QStringLiteral("Emp."));
    EXPECT_EQ(c.value("B1"), U("Nº Pedido"));
    EXPECT_EQ(c.value("C1"), U("Situação"));
    EXPECT_EQ(c.value("J1"), QStringLiteral("Valor Total"));
    // Newest number first, as the grid shows them.
    EXPECT_EQ(c.value("B2"), QString::number(b));
    EXPECT_EQ(c.value("B3"), QString::number(a));
    EXPECT_EQ(c.value("C2"), QStringLiteral("Aprovado"));
    EXPECT_EQ(c.value("C3"), QStringLiteral("Pendente"));
    EXPECT_EQ(c.value("J2").toDouble(), 25.0);
    EXPECT_EQ(c.value("J3").toDouble(), 50.0);
    EXPECT_EQ(c.value("G2"), QStringLiteral("Mercado Central Ltda"));
    EXPECT_FALSE(c.contains("A4"));
}

TEST_F(PedidoTelaTest, GerarRomaneioNeedsTheRightAndHandsTheListedOrdersToTheAddOrderScreen)
{
    const qint64 a = Pedido(), b = Pedido();
    Pedido(-3);
    TF_DigitacaoPedidoTela &f = Abre();
    Localiza();
    ASSERT_TRUE(f.B_Carregamento->isEnabled());
    dialogs.expectMessage(U("Atenção! Usuário sem permissão para gerar romaneio! Verifique!"));
    click("B_Carregamento", &f);

    sql("UPDATE erp_rh.funcionario SET permite_gerar_rom_tela_pedido = 1");
    dialogs.expectMessage(U("A montagem de romaneio não está disponível nesta instalação."));
    click("B_Carregamento", &f);

    QList<TChamadaAdicionaPedidoRomaneio> chamadas;
    QStringList chave2;
    DefineAdicionaPedidoRomaneio([&](const TChamadaAdicionaPedidoRomaneio &c) {
        chamadas << c;
        TQuery q;
        q.SQL.SetText("SELECT numero FROM erp.clausula_in WHERE chave = 2 ORDER BY numero");
        q.Open();
        for (; !q.Eof(); q.Next())
            chave2 << q.Fields[0]->AsString();
        EXPECT_EQ(F_DigitacaoPedido, tela->Lista) << "the add-order screen reads the list";
    });
    click("B_Carregamento", &f);
    ASSERT_EQ(chamadas.size(), 1);
    EXPECT_EQ(chave2, Chaves({a, b})) << "every order the grid shows";
    EXPECT_FALSE(chamadas[0].carregamento);
    EXPECT_EQ(chamadas[0].codigoEmpresa, 1);
    EXPECT_EQ(chamadas[0].data, QDate::currentDate());

    sql("UPDATE erp_ven.parametros SET utiliza_ordem_carregamento = 1 WHERE codigo_empresa = 1");
    f.Lista->AbreParametros();
    click("B_Carregamento", &f);
    ASSERT_EQ(chamadas.size(), 2);
    EXPECT_TRUE(chamadas[1].carregamento) << "the loading-order variant";
}

TEST_F(PedidoTelaTest, ModelBReportLocksTheChoicesAndPrintsTaxesFreightAndWeights)
{
    sql("UPDATE erp_ven.parametros SET modelo_impressao_pedido = 'B' WHERE codigo_empresa = 1;"
        " UPDATE erp.config_erp SET recupera_ipi = 1; UPDATE erp_fis.empresa SET incide_ipi = 1 WHERE codigo_empresa = 1;"
        " DELETE FROM erp_fis.classificacao_fiscal WHERE id_classificacao_fiscal = 1;"
        " INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, aliquota_ipi) VALUES (1, '0201', 10);"
        " UPDATE erp_ven.produto SET id_classificacao_fiscal = 1, sequencial_grupo_icms = 7 WHERE sequencial_produto = 1;"
        " INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf) VALUES ('RS', 'Rio Grande do Sul', 'S')"
        "   ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = 'S';"
        " DELETE FROM erp_ven.item_grupo_icms;"
        " INSERT INTO erp_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, sequencial_grupo_icms, aliquota_icms)"
        "   VALUES (1, 'S', 7, 12), (1, 'N', 7, 7)");
    // A CIF order with 10,00 of freight: 10 kg of product 1 at 5,00 and 5 kg of product 2 at 10,00.
    const qint64 pedido = Pedido(0, "E", 5);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET tipo_frete = 'C', valor_frete = 10, usuario_digitacao = 'MARIA'"
                       " WHERE sequencial_pedido = %1;"
                       " UPDATE erp_ven.item_pedido SET quantidade_peso_bruto = 10.5 WHERE sequencial_pedido = %1;"
                       " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
                       " quantidade, valor_unitario, tipo_unidade_medida, quantidade_peso_bruto)"
                       " VALUES (nextval('erp_ven.sq_item_pedido'), %1, 2, 5, 10, 'P', 5.2)")
            .arg(pedido));
    TF_DigitacaoPedidoTela &f = Abre();
    Localiza();
    ASSERT_TRUE(f.MainTable->Locate("SEQUENCIAL_PEDIDO", pedido));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("modelo_b.pdf");
    dialogs.expectModal<TF_DigitacaoPedidoParametroRelatorio>([&](TF_DigitacaoPedidoParametroRelatorio &p) {
        EXPECT_TRUE(p.ModeloB);
        EXPECT_EQ(p.RadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(p.RadioGroup2->ItemIndex(), 1);
        EXPECT_FALSE(p.RadioGroup1->isEnabled());
        EXPECT_FALSE(p.RadioGroup2->isEnabled());
        p.GravaPDF(arquivo);
        p.Close();
    });
    click("B_Print", &f);
    const QString t = TextoPdf(arquivo);
    for (const char *texto : {"Tabela de Preço:", "Emissão:", "Ordem Entrega:", "Usuário: MARIA", "Total Produto",
                              "ICMS (%)", "Peso Líquido"})
        EXPECT_TRUE(t.contains(U(texto))) << texto;
    // Item 1: IPI 10% of 50,00 and of its 5,00 freight share; ICMS of its group for the client's region.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(
                    "01\\s+1001 Costela\\s+10,00\\s+Peso\\s+5,00\\s+50,00\\s+12,00\\s+10,00\\s+5,50\\s+60,50\\s+10,500\\s+10,000"))
                    .match(t)
                    .hasMatch())
        << t.toStdString();
    // Item 2: no IPI nor ICMS group (marked as a registry problem); its freight share only.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(
                    "02\\s+1002 Picanha\\s+5,00\\s+Peso\\s+10,00\\s+50,00\\s+0,00\\s+0,00\\s+0,00\\s+55,00\\s+5,200\\s+5,000\\s+\\*"))
                    .match(t)
                    .hasMatch());
    EXPECT_FALSE(QRegularExpression(QStringLiteral("10,500\\s+10,000\\s+\\*")).match(t).hasMatch());
    EXPECT_TRUE(t.contains(U("* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("TOTAL\\s+100,00\\s+5,50\\s+115,50\\s+15,700\\s+15,000")).match(t).hasMatch());

    // Another company's orders keep the free choice.
    sql("UPDATE erp_ven.parametros SET modelo_impressao_pedido = NULL");
    Localiza();
    dialogs.expectModal<TF_DigitacaoPedidoParametroRelatorio>([&](TF_DigitacaoPedidoParametroRelatorio &p) {
        EXPECT_FALSE(p.ModeloB);
        EXPECT_TRUE(p.RadioGroup1->isEnabled());
        p.Close();
    });
    click("B_Print", &f);
}

}  // namespace
