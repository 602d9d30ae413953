// The road of an incoming invoice with purchase orders on the demo database: invoice 70011 is
// closed from the editor (the conference with order 7101 finds nothing), its stock, its order's
// deliveries and its cost row are written, its payable title appears in the payables list, takes
// its payment data, goes into an electronic payment batch whose remittance file the bank answers,
// and the return settles it; reopening the invoice is then refused. The invoices held by their
// divergences (70012) and by the purchasing department's analysis (70013) stay open.
#include "Buttons.h"
#include "ComCtrls.h"
#include "ConferenciaEditor.h"
#include "Currency.h"
#include "DateTime.h"
#include "Exceptions.h"
#include "FechamentoNota.h"
#include "Interacao.h"
#include "RemessaPagamento.h"
#include "RespostaBanco.h"
#include "RetornoPagamento.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_Titulo_Pagar.h"
#include "remessa/U_RemessaPagamento.h"
#include "retorno/U_RetornoPagamento.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "NotaEntradaDemo.h"

extern "C" void ex_gera_pagamento_eletronico_cnab240(ParametrosRemessaPagamento *, void *);
extern "C" void ex_processar_retorno_cnab240(ParametrosRetornoPagamento *);

using namespace erp::test;

namespace {

void *resolve(const QString &nome)
{
    if (nome == QLatin1String("ex_gera_pagamento_eletronico_cnab240"))
        return reinterpret_cast<void *>(&ex_gera_pagamento_eletronico_cnab240);
    if (nome == QLatin1String("ex_processar_retorno_cnab240"))
        return reinterpret_cast<void *>(&ex_processar_retorno_cnab240);
    return nullptr;
}

class Silencio : public bankfiles::Interacao {
public:
    QStringList mensagens;
    void mensagem(bankfiles::TipoMensagem, const QString &texto) override { mensagens << texto; }
    void visualizaRelatorio(const QStringList &, const QStringList &) override {}
};

class EstradaNotaEntrada : public NotaEntradaDemo {
protected:
    void SetUp() override
    {
        NotaEntradaDemo::SetUp();
        bankfiles::defineInteracao(&silencio);
    }
    void TearDown() override
    {
        bankfiles::defineInteracao(nullptr);
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    QString Texto(const QString &sql) { return Local(sql).toString(); }
    QString Erro(qint64 nota, bool reabre = false)
    {
        try {
            notaentrada::TFechamentoNota f(database.get());
            if (reabre)
                f.Reabre(nota);
            else
                f.Fecha(nota);
        } catch (const Exception &e) {
            return e.Message();
        }
        return {};
    }
    // Clicks "Fechar Nota" in the editor of `nota` and answers the caption after it.
    QString Fecha(qint64 nota, bool mostraDivergencias)
    {
        lista->AbreNota(nota);
        QString legenda;
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            if (mostraDivergencias)
                dialogs.expectModal<TF_Consulta_Divergencia_Detalhe_Novo>(mrCancel);
            else  // closed: the clerk is told so
                dialogs.expectMessage("Nota fechada com sucesso.").withType(mtInformation);
            if (ed.b_conferir_nota->isEnabled())
                click("b_conferir_nota");
            legenda = ed.b_conferir_nota->Caption();
            if (ed.Lista->Q_Nota_Entrada.FieldByName("SITUACAO")->AsString() == "D")
                dialogs.expectMessage("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?", mrYes);
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
        return legenda;
    }
    Silencio silencio;
    QPointer<TF_Nota_Entrada_Novo> lista;
};

TEST_F(EstradaNotaEntrada, AnInvoiceWithPurchaseOrdersIsClosedPaidByTheBankAndSettled)
{
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);

    // The invoices held by their findings stay open.
    EXPECT_EQ(Fecha(70012, true), "&Fechar Nota");
    EXPECT_EQ(Texto("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 70012"), "D");
    EXPECT_EQ(Erro(70013), "A Nota de Entrada não pode ser fechada na situação em que se encontra!")
        << "an invoice under the purchasing department's analysis";

    // 70011 delivers order 7101 exactly.
    EXPECT_EQ(Fecha(70011, false), "&Reabrir Nota");
    EXPECT_EQ(Texto("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 70011"), "F");
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', id_item_compra, quantidade_recebida::text), '|' ORDER BY 1) "
                    "FROM erp_mat.item_compra WHERE numero_ordem_compra = 7101"),
              "71011;2000.0000|71012;20.0000");
    // The cost row is the sum of the items: 500.00 + 200.00.
    EXPECT_EQ(Texto("SELECT concat_ws(';', count(*), sum(valor)) FROM erp_mat.nota_entrada_custo "
                    "WHERE sequencial_nota_entrada = 70011"),
              "1;700.00");

    // Its one title in the payables list: the whole invoice, at the company's minimum term.
    auto *pagar = CreateForm<TF_Titulo_Pagar>(Application);
    pagar->AbreTitulos(0, 0, "S", "S", "S");
    TQuery &q = pagar->Q_TituloPagar;
    ASSERT_TRUE(q.Locate("SEQUENCIAL_NOTA_ENTRADA", 70011));
    const qint64 titulo = q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt();
    EXPECT_EQ(q.FieldByName("NUMERO_TITULO")->AsString(), "10201");
    EXPECT_EQ(q.FieldByName("VALOR")->AsCurrency(), Currency::fromCents(70000)) << "to the cent";
    pagar->Free();

    // Payment data: a transfer to the supplier's account, in a batch of the demo's account 10.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    Local(QStringLiteral("UPDATE erp_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = '%1/' "
                         "WHERE sequencial_conta_corrente = 10").arg(pasta.path()));
    Local("UPDATE erp_mat.fornecedor SET endereco = 'Rua das Indústrias, 700', bairro = 'Distrito Industrial', "
          "cidade = 'Campinas', cep = '13050-000' WHERE codigo_fornecedor = 7001");
    Local(QStringLiteral("INSERT INTO erp_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
                         "codigo_banco, modalidade_pagamento, finalidade_doc, tipo_documento, comp_tipo_servico, "
                         "codigo_compensacao, tipo_conta, codigo_banco_fornecedor, codigo_agencia_fornecedor, "
                         "digito_agencia_fornecedor, conta_corrente, digito_conta_corrente) VALUES (70011, %1, 341, '41', "
                         "'20', '05', '01', '018', '01', '237', '1234', '5', '654321', '0')").arg(titulo));
    Local(QStringLiteral("INSERT INTO erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
                         "sequencial_conta_corrente, data_pagamento, situacao, remessa_pix, usuario, data_cadastro) VALUES "
                         "(70011, 70011, 1, 10, current_date, 'A', 0, 'DEMO', current_date)"));
    Local(QStringLiteral("INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
                         "sequencial_titulo_pagar, id_titulo_pagar_modalidade, valor_pagamento) VALUES (70011, 70011, %1, "
                         "70011, 700.00)").arg(titulo));
    // A title in a remittance may no longer be taken back by reopening.
    EXPECT_EQ(Erro(70011, true), "Os títulos a pagar dessa nota já foram enviados ao banco em uma remessa! Por favor, verifique!");

    // The remittance file, the bank's answer and the return posted.
    EnviaRemessaPagamento(70011, {}, resolve);
    const QStringList arquivos = QDir(pasta.path()).entryList({"*.REM"}, QDir::Files);
    ASSERT_EQ(arquivos.size(), 1) << silencio.mensagens.join('\n').toStdString();
    EXPECT_EQ(Texto("SELECT situacao FROM erp_fin.pagamento_eletronico WHERE sequencial_pagamento = 70011"), "E");
    QFile remessa(pasta.filePath(arquivos.first()));
    ASSERT_TRUE(remessa.open(QIODevice::ReadOnly));
    const QString retorno = pasta.filePath("NOTA70011.RET");
    QFile r(retorno);
    ASSERT_TRUE(r.open(QIODevice::WriteOnly));
    r.write(RespostaDoBanco(remessa.readAll()));
    r.close();
    TQuery qRetorno;
    ParametrosRetornoPagamento p;
    p.Q_Retorno = &qRetorno;
    ProcessaRetornoPagamento(341, retorno, resolve, p);
    ASSERT_EQ(qRetorno.RecordCount(), 1);
    EXPECT_EQ(qRetorno.FieldByName("SITUACAO")->AsString(), "OK");
    EXPECT_EQ(PostaRetornoPagamento(p), 1);
    EXPECT_EQ(Texto(QStringLiteral("SELECT concat_ws(';', data_baixa::date, valor_pago) FROM erp_fin.titulo_pagar "
                                   "WHERE sequencial_titulo_pagar = %1").arg(titulo)),
              "2026-03-10;700.00") << "settled by the bank's return";
    EXPECT_EQ(Erro(70011, true), "Os títulos a pagar dessa nota já possuem pagamento! Por favor efetue o estorno do pagamento "
                                 "para depois reabrir a nota!");
}

}  // namespace
