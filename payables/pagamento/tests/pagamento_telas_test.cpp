// Payment data typed through the payment-data form, end to end: the rows the form stores are
// put in an approved batch and the CNAB 240 remittance written by the bank job carries what was
// typed, record by record.
#include "Cnab240Golden.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "remessa/U_RemessaPagamento.h"
#include "ExtCtrls.h"
#include "FormaLancamento.h"
#include "Interacao.h"
#include "RemessaPagamento.h"
#include "StdCtrls.h"
#include "U_ERP_Auditoria.h"
#include "TQuery.h"
#include "U_PesquisaGlobal.h"
#include "U_Banco.h"
#include "U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "UiDataBaseFixture.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

extern "C" void ex_gera_pagamento_eletronico_cnab240(ParametrosRemessaPagamento *, void *);

using namespace erp::test;

namespace {

class Gravador : public bankfiles::Interacao {
public:
    QStringList mensagens;
    void mensagem(bankfiles::TipoMensagem, const QString &texto) override { mensagens << texto; }
    void visualizaRelatorio(const QStringList &, const QStringList &) override {}
};

void *resolve(const QString &nome)
{
    if (nome == QLatin1String("ex_gera_pagamento_eletronico_cnab240"))
        return reinterpret_cast<void *>(&ex_gera_pagamento_eletronico_cnab240);
    return nullptr;
}

// A Bradesco boleto (payee bank 237: agency 3381, carteira 26, nosso número, account) and its
// typed line; an electricity bill (segment 3, modulo 10) and its four blocks.
const QString kCodBarBoleto = QStringLiteral("23791100100000999903381260007827136179000063");
const QString kLinhaBoleto = QStringLiteral("23793381286000782713661790000634110010000099990");
const QString kCodBarEnergia = QStringLiteral("83690000001543200512027011512345678901234567");
const QString kLinhaEnergia = QStringLiteral("836900000016543200512027701151234567789012345672");

class PagamentoTelas : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        for (const char *t : {"erp_fin.item_pagamento_eletronico", "erp_fin.item_pagamento_transferencia",
                              "erp_fin.pagamento_eletronico", "erp_fin.titulo_pagar_modalidade", "erp_fin.titulo_pagar",
                              "erp_mat.fornecedor", "erp_fin.parametro_pagamento_eletronico", "erp_fin.conta_corrente",
                              "erp_fin.agencia", "erp_fin.config_boleto", "erp_fin.tipo_codbar", "erp_fin.banco",
                              "erp_fis.empresa", "erp_fin.log_remessa_pagfor", "erp.config_erp", "erp_rh.funcionario"})
            Local(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        Local("insert into erp.config_erp (validar_cnpj_cpf) values (0)");
        Local("insert into erp_fis.empresa (codigo_empresa, razao_social, cnpj, endereco, cidade, cep, uf) values "
              "(1, 'Frigorífico Brumal Ltda', '11222333000181', 'Rua das Flores, 100', 'São Paulo', '01310-100', 'sp')");
        Local("insert into erp_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor, "
              "versao_leiaute_arquivo_pagfor, densidade_gravacao_pagfor) values "
              "(237, 'Banco Bradesco S.A.', 'ex_gera_pagamento_eletronico_cnab240', 'CNAB 240', '089', '01600')");
        Local("insert into erp_fin.agencia values (237, '1234', '5', 'Centro')");
        Local("insert into erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, "
              "codigo_agencia, codigo_empresa) values (10, '98765', '1', 237, '1234', 1)");
        Local(QStringLiteral("insert into erp_fin.parametro_pagamento_eletronico values (10, '%1/', 'BRUMAL', '123456789', 4)")
                  .arg(m_dir.path()));
        Local("insert into erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, endereco, bairro, cidade, "
              "cep, uf, codigo_banco, codigo_agencia, digito_agencia, conta_corrente_fornecedor, digito_conta_corrente) values "
              "(77, 'Açougue São José Ltda', 'J', '12.345.678/0001-95', 'Av. Brasil, 500', 'Centro', 'Ribeirão Preto', "
              "'14010-000', 'sp', '001', '4321', '0', '123456', '7')");
        Local("insert into erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
              "data_emissao, data_vencimento, valor) values "
              "(9601, 1, 77, 'NF 501', '2026-03-01', '2026-03-20', 999.90), "
              "(9602, 1, 77, 'ENERGIA', '2026-03-01', '2027-01-15', 154.32), "
              "(9603, 1, 77, 'DARF 0220', '2026-03-01', '2026-03-31', 350.12), "
              "(9604, 1, 77, 'FGTS 02/26', '2026-03-01', '2027-01-07', 987.65)");
        // The payee bank's layouts: the typed line (free field in three pieces, the carteira
        // split across the first field's check digit) and the bar code.
        Local("insert into erp_fin.tipo_codbar values (5, 237, 'Bradesco', 1)");
        Local("insert into erp_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, codigo_banco, ordem, "
              "descricao, nome_campo, posicao, tamanho, tipo) values "
              "(1, 5, 237, 1, 'Campo livre', 'CAMPO_LIVRE', 5, 5, 1), (2, 5, 237, 2, 'Campo livre', 'CAMPO_LIVRE', 11, 10, 1), "
              "(3, 5, 237, 3, 'Campo livre', 'CAMPO_LIVRE', 22, 10, 1), (4, 5, 237, 4, 'Carteira', 'CARTEIRA', 9, 1, 1), "
              "(5, 5, 237, 5, 'Carteira', 'CARTEIRA', 11, 1, 1), (6, 5, 237, 6, 'Nosso número', 'NOSSO_NUMERO', 12, 9, 1), "
              "(7, 5, 237, 7, 'Nosso número', 'NOSSO_NUMERO', 22, 2, 1), (8, 5, 237, 8, 'DV', 'DIGITO_CODIGO_BARRA', 33, 1, 1), "
              "(9, 5, 237, 9, 'Fator', 'FATOR_VENCIMENTO', 34, 4, 1), (10, 5, 237, 10, 'Valor', 'VALOR_DOCUMENTO', 38, 10, 1), "
              "(11, 5, 237, 1, 'Campo livre', 'CAMPO_LIVRE', 20, 25, 0), (12, 5, 237, 2, 'Valor', 'VALOR_DOCUMENTO', 10, 10, 0)");
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(PagamentoTelas, TypedPaymentDataReachesTheRemittanceRecordByRecord)
{
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);

    // ---- a boleto of another bank, typed line on the Bradesco CNAB 240 tab ----
    f->Abre(9601, 237, QDate(2026, 3, 1));
    EXPECT_EQ(f->PaginaBoletoAtual()->aba->objectName(), "TabDupBancariaBradesco");
    EXPECT_EQ(find<TEdit>("dbtCodBancoFornBradesco")->Text(), "001");   // the supplier's own bank
    type("edtModalidade", "31");
    type("edtFinalidade", "20");
    type("edtTipoDocumento", "01");
    retype("dbtCodBancoFornBradesco", "237");
    focus("edtValor");
    EXPECT_EQ(find<TEdit>("dbtTipoCodBarBradesco")->Text(), "5");       // the payee bank's default layout
    EXPECT_EQ(find<TLabel>("lblTipoCodBarBradesco")->Caption(), "Bradesco");
    find<TRadioGroup>("rgTipoLayoutBradesco")->SetItemIndex(1);
    f->AtualizaGradeCamposBoleto();
    auto *grade = find<QTableWidget>("DBEdit157");
    ASSERT_EQ(grade->rowCount(), 6);

    // A wrong digit in the value is refused on leaving the entry: nothing reaches the row.
    QString errada = kLinhaBoleto;
    errada[45] = errada[45] == u'9' ? u'8' : u'9';
    type("edtCodBarBradesco", errada);
    dialogs.expectMessage("Dac´s da Linha Digitável não conferem!").withType(mtError);
    focus("edtValor");
    EXPECT_EQ(focusedName(), "edtCodBarBradesco");
    EXPECT_TRUE(f->Registro().valor("CAMPO_LIVRE").isNull());

    retype("edtCodBarBradesco", kLinhaBoleto);
    pressEnter();
    EXPECT_EQ(f->Registro().valor("CAMPO_LIVRE").toString(), kCodBarBoleto.mid(19));
    EXPECT_EQ(f->Registro().valor("CARTEIRA").toString(), "26");
    EXPECT_EQ(f->Registro().valor("NOSSO_NUMERO").toString(), "00078271361");
    EXPECT_EQ(f->Registro().valor("FATOR_VENCIMENTO").toString(), "1001");
    EXPECT_DOUBLE_EQ(f->Registro().valor("VALOR_DOCUMENTO").toDouble(), 999.90);
    // The grid shows the decoded fields; a corrected cell reaches the row, a bad one is refused.
    ASSERT_EQ(grade->item(1, 0)->text(), "Carteira");
    EXPECT_EQ(grade->item(1, 1)->text(), "26");
    grade->item(1, 1)->setText("09");
    EXPECT_EQ(f->Registro().valor("CARTEIRA").toString(), "09");
    dialogs.expectMessage("não é um valor numérico válido").withType(mtError);
    grade->item(5, 1)->setText("abc");
    EXPECT_EQ(grade->item(5, 1)->text(), "999.9");
    click("B_Grava");

    // Columns nobody typed stay NULL.
    EXPECT_EQ(Local("select count(*) from erp_fin.titulo_pagar_modalidade where sequencial_titulo_pagar = 9601 and "
                    "codigo_rastreamento is null and cnpj_cpf_sacador is null and "
                    "pagamento_fgts is null and codigo_barra is null and codigo_indice = '1' and tipo_contribuinte = '2' and "
                    "carteira = '09' and nosso_numero = '00078271361'").toInt(),
              1);

    // ---- an electricity bill by its four blocks on the bills-and-taxes page ----
    f->Abre(9602, 237, QDate(2026, 3, 1));
    type("edtModalidade", "11");
    type("edtFinalidade", "22");
    find<TRadioGroup>("rgTipoLayoutBradescoCtaTriComCodigoBarra")->SetItemIndex(1);
    f->SetaModoContaTributo("L");
    type("edtLinDig1BradescoCtaTriComCodigoBarra", kLinhaEnergia.mid(0, 12));
    type("edtLinDig2BradescoCtaTriComCodigoBarra", kLinhaEnergia.mid(12, 12));
    // A block with a wrong digit is refused and keeps the focus.
    QString blocoErrado = kLinhaEnergia.mid(24, 12);
    blocoErrado[5] = blocoErrado[5] == u'1' ? u'2' : u'1';
    type("edtLinDig3BradescoCtaTriComCodigoBarra", blocoErrado);
    dialogs.expectMessage("Dígito Verificardo não confere!").withType(mtError);
    focus("edtLinDig4BradescoCtaTriComCodigoBarra");
    EXPECT_EQ(focusedName(), "edtLinDig3BradescoCtaTriComCodigoBarra");
    retype("edtLinDig3BradescoCtaTriComCodigoBarra", kLinhaEnergia.mid(24, 12));
    type("edtLinDig4BradescoCtaTriComCodigoBarra", kLinhaEnergia.mid(36, 12));
    focus("edtModalidade");
    EXPECT_EQ(find<TEdit>("edtCodBarraBradescoCtaTriComCodigoBarra")->Text(), kCodBarEnergia);
    EXPECT_EQ(find<TEdit>("edtDataVencimentoCtaTriComCodigoBarra")->Text(), "15/01/2027");
    EXPECT_TRUE(find<TEdit>("edtDataVencimentoCtaTriComCodigoBarra")->ReadOnly());
    EXPECT_EQ(find<TEdit>("edtValorCtaTriComCodigoBarra")->Text(), "154,32");
    click("B_Grava");
    EXPECT_EQ(Local("select linha_digitavel || '|' || codigo_barra || '|' || valor || '|' || "
                    "to_char(data_vencimento_boleto, 'YYYY-MM-DD') from erp_fin.titulo_pagar_modalidade "
                    "where sequencial_titulo_pagar = 9602").toString(),
              kLinhaEnergia + "|" + kCodBarEnergia + "|154.32|2027-01-15");

    // ---- a DARF without bar code: the tax fields ----
    f->Abre(9603, 237, QDate(2026, 3, 1));
    type("edtModalidade", "16");
    type("edtFinalidade", "22");
    type("edtCodigoReceita", "0220");
    retype("edtTipoContribuinte", "1");
    type("edtIdContribuinte", "11222333000181");
    type("edtNomeContribuinte", "FRIGORIFICO BRUMAL LTDA");
    type("edtReferenciaTributo", "12345678901234567");
    type("edtExercicio", "28022026");
    click("B_Grava");

    // ---- FGTS by its collection bar code, with the Conectividade Social seal ----
    f->Abre(9604, 237, QDate(2026, 3, 1));
    type("edtModalidade", "11");
    type("edtFinalidade", "22");
    click("chkPagamentoFgts");
    type("edtLacre", "123456789");
    type("edtDigitoLacre", "5");
    find<TRadioGroup>("rgTipoLayoutBradescoCtaTriComCodigoBarra")->SetItemIndex(0);
    f->SetaModoContaTributo("B");
    type("edtCodBarraBradescoCtaTriComCodigoBarra", "85690000009876501792027010712345678901234123");
    focus("edtModalidade");
    EXPECT_EQ(find<TEdit>("edtValorCtaTriComCodigoBarra")->Text(), "987,65");
    EXPECT_EQ(find<TEdit>("edtDataVencimentoCtaTriComCodigoBarra")->Text(), "07/01/2027");
    click("B_Grava");
    EXPECT_EQ(Local("select to_char(data_vencimento_boleto, 'DD/MM/YYYY') || pagamento_fgts from erp_fin.titulo_pagar_modalidade "
                    "where sequencial_titulo_pagar = 9604").toString(), "07/01/20271");

    // ---- the approved batch and its file ----
    Local("insert into erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
          "sequencial_conta_corrente, data_pagamento, situacao, remessa_pix) values (900, 15, 1, 10, '2026-03-10', 'A', 0)");
    Local("insert into erp_fin.item_pagamento_eletronico select 500 + m.sequencial_titulo_pagar - 9600, 900, "
          "m.sequencial_titulo_pagar, m.id_titulo_pagar_modalidade, m.valor, null from erp_fin.titulo_pagar_modalidade m");
    Gravador gravador;
    bankfiles::defineInteracao(&gravador);
    bankfiles::defineRelogio(golden::relogio());
    EXPECT_EQ(EnviaRemessaPagamento(900, {}, resolve), "ex_gera_pagamento_eletronico_cnab240");
    bankfiles::defineInteracao(nullptr);
    bankfiles::defineRelogio({});
    const QStringList arquivos = QDir(m_dir.path()).entryList(QDir::Files);
    ASSERT_EQ(arquivos.size(), 1) << gravador.mensagens.join('\n').toStdString();
    QFile arquivo(m_dir.filePath(arquivos.first()));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QStringList segmentoJ, segmentoO, segmentoN, segmentoW;
    for (const QByteArray &l : arquivo.readAll().split('\n')) {
        const QString linha = QString::fromLatin1(l).trimmed();
        if (linha.mid(7, 1) == "3" && linha.mid(13, 1) == "J" && linha.mid(17, 2) != "52")
            segmentoJ << linha;
        if (linha.mid(7, 1) == "3" && linha.mid(13, 1) == "O")
            segmentoO << linha;
        if (linha.mid(7, 1) == "3" && linha.mid(13, 1) == "N")
            segmentoN << linha;
        if (linha.mid(7, 1) == "3" && linha.mid(13, 1) == "W")
            segmentoW << linha;
    }
    ASSERT_EQ(segmentoJ.size(), 1);
    ASSERT_EQ(segmentoO.size(), 2);
    ASSERT_EQ(segmentoN.size(), 1);
    ASSERT_EQ(segmentoW.size(), 1);
    std::sort(segmentoO.begin(), segmentoO.end(), [](const QString &a, const QString &b) { return a.mid(17) < b.mid(17); });
    // The boleto's bar code rebuilt from the typed line's pieces, its value and payment.
    EXPECT_EQ(segmentoJ[0].mid(17, 44), kCodBarBoleto);
    EXPECT_EQ(segmentoJ[0].mid(152, 15), "000000000099990");
    // The bill: its bar code, due date and value as decoded.
    EXPECT_EQ(segmentoO[0].mid(17, 44), kCodBarEnergia);
    EXPECT_EQ(segmentoO[0].mid(91, 8), "15012027");
    EXPECT_EQ(segmentoO[0].mid(107, 15), "000000000015432");
    EXPECT_EQ(segmentoO[1].mid(17, 44), "85690000009876501792027010712345678901234123");
    EXPECT_EQ(segmentoO[1].mid(91, 8), "07012027");
    EXPECT_EQ(segmentoO[1].mid(107, 15), "000000000098765");
    // The FGTS seal after its bill.
    EXPECT_EQ(segmentoW[0].mid(178, 9), "123456789");
    EXPECT_EQ(segmentoW[0].mid(187, 2), "05");
    // The DARF: revenue code, contributor, reference, period, value.
    EXPECT_EQ(segmentoN[0].mid(57, 30).trimmed(), "FRIGORIFICO BRUMAL LTDA");
    EXPECT_EQ(segmentoN[0].mid(95, 15), "000000000035012");
    EXPECT_EQ(segmentoN[0].mid(110, 6).trimmed(), "0220");
    EXPECT_EQ(segmentoN[0].mid(116, 2), "01");
    EXPECT_EQ(segmentoN[0].mid(118, 14), "11222333000181");
    EXPECT_EQ(segmentoN[0].mid(134, 8), "28022026");
    EXPECT_EQ(segmentoN[0].mid(142, 17), "12345678901234567");
}

TEST_F(PagamentoTelas, SupplierBankDataChangesOnlyWithTheRightAndLeavesAnAuditRow)
{
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    f->Abre(9601, 237, QDate(2026, 3, 1));
    type("edtModalidade", "01");
    retype("edtContaFornecedor", "999888");

    dialogs.expectMessage("Confirma a atualização", mrYes);
    dialogs.expectMessage(pagamento::MsgSemDireitoBancoFornecedor).withType(mtWarning);
    click("B_AtualizaCadForn");
    EXPECT_EQ(Local("select conta_corrente_fornecedor from erp_mat.fornecedor where codigo_fornecedor = 77").toString(),
              "123456");

    Local("insert into erp_rh.funcionario (codigo_funcionario, username, alterar_banco_fornecedor) values (1, current_user, 1)");
    const int logs = Local("select count(*) from erp.log_erp").toInt();
    dialogs.expectMessage("Confirma a atualização", mrYes);
    dialogs.expectMessage("Dados atualizados!");
    click("B_AtualizaCadForn");
    EXPECT_EQ(Local("select conta_corrente_fornecedor from erp_mat.fornecedor where codigo_fornecedor = 77").toString(),
              "999888");
    EXPECT_EQ(Local("select count(*) from erp.log_erp").toInt(), logs + 1);
    const QString log = Local("select observacao from erp.log_erp order by data desc limit 1").toString();
    EXPECT_TRUE(log.contains("CONTA_CORRENTE_FORNECEDOR=123456")) << log.toStdString();
    EXPECT_TRUE(log.contains("CONTA_CORRENTE_FORNECEDOR=999888")) << log.toStdString();

    // A PIX transfer changes the key only.
    f->Abre(9601, 237, QDate(2026, 3, 1));
    retype("edtModalidade", "45");
    retype("edtContaFornecedor", "111");
    type("edtTipoChave", "02");
    type("edtChavePix", "pix@acougue.com.br");
    dialogs.expectMessage("Confirma a atualização", mrYes);
    dialogs.expectMessage("Dados atualizados!");
    click("B_AtualizaCadForn");
    EXPECT_EQ(Local("select conta_corrente_fornecedor || '|' || tipo_chave || '|' || chave_pix from erp_mat.fornecedor "
                    "where codigo_fornecedor = 77").toString(),
              "999888|02|PIX@ACOUGUE.COM.BR");
    EXPECT_EQ(Local("select count(*) from erp.log_erp").toInt(), logs + 2);
}

TEST_F(PagamentoTelas, TheReaderFillsTheEntryOfThePayingBank)
{
    int mestre = -1, escravo = -1;
    char nome[256] = {};
    ASSERT_EQ(openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
    termios t{};
    tcgetattr(escravo, &t);
    cfmakeraw(&t);
    tcsetattr(escravo, TCSANOW, &t);
    Local(QStringLiteral("insert into erp_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor, bits_segundos_leitor, "
                         "bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor) "
                         "values (1, 'CAIXA-07', '%1', 9600, 8, 1, 'Nenhum', 'Nenhum')").arg(QString::fromLocal8Bit(nome)));
    Local("insert into erp_fin.banco (codigo_banco, nome) values (1, 'Banco do Brasil'), (422, 'Banco Safra')");
    Local("insert into erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
          "data_emissao, data_vencimento, valor) values (9605, 1, 77, 'NF 9', '2026-03-01', '2026-03-20', 10)");

    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    f->Abre(9601, 237, QDate(2026, 3, 1));
    EXPECT_EQ(find<TLabel>("edtCodBarBradesco_Status")->Caption(), "Leitor CodBar desativado");
    f->ConfiguraLeitorCodBar(1, "caixa-07");
    ASSERT_TRUE(f->Leitor().Conectado());
    EXPECT_EQ(find<TLabel>("edtCodBarBradesco_Status")->Caption(), "Leitor CodBar ativado");
    QSignalSpy leituras(&f->Leitor(), &pagamento::LeitorCodBar::leitura);
    auto le = [&](const QByteArray &dados) {
        leituras.clear();
        ASSERT_EQ(::write(mestre, dados.constData(), size_t(dados.size())), dados.size());
        ASSERT_TRUE(leituras.wait(3000));
    };

    // A boleto modality: the boleto entry of the Bradesco CNAB 240 tab, trimmed, not decoded.
    type("edtModalidade", "31");
    focus("edtFinalidade");
    le(" " + kCodBarBoleto.toLatin1() + " \r\n");
    EXPECT_EQ(find<TEdit>("edtCodBarBradesco")->Text(), kCodBarBoleto);
    EXPECT_TRUE(f->Registro().valor("CAMPO_LIVRE").isNull());
    // Bills and taxes: the bill's bar-code field.
    retype("edtModalidade", "11");
    focus("edtFinalidade");
    le(kCodBarEnergia.toLatin1() + "\r\n");
    EXPECT_EQ(find<TEdit>("edtCodBarraBradescoCtaTriComCodigoBarra")->Text(), kCodBarEnergia);

    // Banco do Brasil: its one entry whatever the modality; Safra has none.
    f->Abre(9605, 1, QDate(2026, 3, 1));
    le(kCodBarBoleto.toLatin1() + "\r\n");
    EXPECT_EQ(find<TEdit>("edtCodBarBB")->Text(), kCodBarBoleto);
    f->Abre(9605, 422, QDate(2026, 3, 1));
    dialogs.expectMessage("Informe o Banco da Modalidade para Ler o Codbar!").withType(mtError);
    le(kCodBarBoleto.toLatin1() + "\r\n");
    ::close(mestre);
    ::close(escravo);
}

TEST_F(PagamentoTelas, SavingRunsTheRowsChecksFirst)
{
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    f->Abre(9601, 237, QDate(2026, 3, 1));
    EXPECT_EQ(find<TEdit>("edtValor")->Text(), "999,90");   // the title's value proposed
    type("edtModalidade", "01");
    retype("edtValor", "1000.00");
    dialogs.expectMessage("O valor a pagar não pode ser maior que o valor do título!").withType(mtWarning);
    click("B_Grava");
    EXPECT_EQ(Local("select count(*) from erp_fin.titulo_pagar_modalidade").toInt(), 0);
    retype("edtValor", "999,90");
    click("B_Grava");
    EXPECT_EQ(Local("select valor::text from erp_fin.titulo_pagar_modalidade where sequencial_titulo_pagar = 9601").toString(),
              "999.90");
}

// A title is paid through several instructions at one bank: each "new" opens a row of its own,
// and changing an instruction the bank rejected instructs again in a new row, so the rejected
// one keeps what it was and what the bank answered.
TEST_F(PagamentoTelas, ATitleTakesSeveralInstructionsAtOneBankAndARejectedOneKeepsItsHistory)
{
    auto linhas = [&] {
        return Local("select string_agg(modalidade_pagamento || '=' || valor::text, ' ' order by id_titulo_pagar_modalidade) "
                     "from erp_fin.titulo_pagar_modalidade where sequencial_titulo_pagar = 9601 and codigo_banco = 237")
            .toString();
    };
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    f->Abre(9601, 237, QDate(2026, 3, 1));
    type("edtModalidade", "01");
    retype("edtValor", "600,00");
    click("B_Grava");
    f->Abre(9601, 237, QDate(2026, 3, 1));
    EXPECT_EQ(find<TEdit>("edtValor")->Text(), "399,90");  // what the first instruction leaves
    type("edtModalidade", "03");
    click("B_Grava");
    EXPECT_EQ(linhas(), "01=600.00 03=399.90");

    // The bank rejects the first one; changing it writes a new instruction.
    const qint64 primeira = Local("select min(id_titulo_pagar_modalidade) from erp_fin.titulo_pagar_modalidade").toLongLong();
    Local("insert into erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
          "sequencial_conta_corrente, data_pagamento, situacao) values (70, 70, 1, 10, '2026-03-10', 'E')");
    Local(QStringLiteral("insert into erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
                         "sequencial_titulo_pagar, id_titulo_pagar_modalidade, valor_pagamento, retorno) "
                         "values (701, 70, 9601, %1, 600, 'R')").arg(primeira));
    f->Abre(9601, 237, QDate(2026, 3, 1), primeira);
    EXPECT_EQ(find<TEdit>("edtModalidade")->Text(), "01");
    EXPECT_EQ(find<TEdit>("edtValor")->Text(), "600,00");  // the rejected amount, to instruct again
    click("B_Grava");
    EXPECT_EQ(linhas(), "01=600.00 03=399.90 01=600.00");
    EXPECT_EQ(Local(QStringLiteral("select retorno || id_titulo_pagar_modalidade from erp_fin.item_pagamento_eletronico "
                                   "where sequencial_item_pagamento = 701")).toString(),
              QStringLiteral("R%1").arg(primeira));
    // The instruction still open is changed where it is.
    const qint64 segunda = Local("select max(id_titulo_pagar_modalidade) from erp_fin.titulo_pagar_modalidade "
                                 "where modalidade_pagamento = '03'").toLongLong();
    f->Abre(9601, 237, QDate(2026, 3, 1), segunda);
    retype("edtValor", "300,00");
    click("B_Grava");
    EXPECT_EQ(linhas(), "01=600.00 03=300.00 01=600.00");
    f->Free();
}

namespace {
void Escolhe(TComboBox *box, const QString &texto)
{
    const int i = box->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}
} // namespace

TEST_F(PagamentoTelas, TheTitleEditorOpensThePaymentDataAndALaunchFormFillsTheRow)
{
    // Bradesco CNAB 240: the list is there; a tax sets its code and the purpose of a new row;
    // saving closes the screen.
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Modalidade>([](TF_Titulo_Pagar_Detalhe_Modalidade &f) {
        auto *lista = find<TComboBox>("dbFormaLancamento", &f);
        EXPECT_TRUE(lista->isVisible());
        EXPECT_EQ(lista->ItemIndex(), -1);
        Escolhe(lista, QStringLiteral("Tributo - IPVA\t"));
        EXPECT_EQ(f.edtModalidade->Text(), "25");
        EXPECT_EQ(f.edtFinalidade->Text(), "01");
        EXPECT_EQ(f.edtTipoContribuinte->Text(), "2");
        click("B_Grava", &f);
    });
    EXPECT_EQ(AbreDadosPagamentoTitulo(9603, 237), mrOk);
    EXPECT_EQ(Local("select modalidade_pagamento || '|' || descricao_modalidade || '|' || finalidade_doc "
                    "from erp_fin.titulo_pagar_modalidade where sequencial_titulo_pagar = 9603 and codigo_banco = 237")
                  .toString(),
              QStringLiteral("25|Tributo - IPVA\t|01"));
    // Opened again to change it, the stored entry is shown.
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Modalidade>([](TF_Titulo_Pagar_Detalhe_Modalidade &f) {
        EXPECT_EQ(find<TComboBox>("dbFormaLancamento", &f)->Text(), "Tributo - IPVA\t");
        f.Close();
    });
    AbreDadosPagamentoTitulo(9603, 237,
                             Local("select id_titulo_pagar_modalidade from erp_fin.titulo_pagar_modalidade "
                                   "where sequencial_titulo_pagar = 9603").toLongLong());

    // Santander: a credit to an account there for a supplier banking elsewhere is told and takes
    // bank 33; a tax on a title with an electronic-payment note is warned about and stays chosen.
    Local("insert into erp_fin.banco (codigo_banco, nome) values (33, 'Banco Santander S.A.')");
    Local("update erp_fin.titulo_pagar set observacao_pagfor = 'PAGAR ATE 10H' where sequencial_titulo_pagar = 9601");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Modalidade>([](TF_Titulo_Pagar_Detalhe_Modalidade &f) {
        auto *lista = find<TComboBox>("dbFormaLancamento", &f);
        Escolhe(lista, QStringLiteral("Crédito em Conta Corrente"));
        EXPECT_EQ(f.edtBancoFornecedor->Text(), "033");
        Escolhe(lista, QStringLiteral("Tributo - DARF Normal"));
        EXPECT_EQ(f.edtModalidade->Text(), "16");
        EXPECT_EQ(lista->Text(), "Tributo - DARF Normal");
        // The supplier's own bank is read back for any entry but the first.
        EXPECT_EQ(f.edtBancoFornecedor->Text(), "001");
        f.Close();
    });
    dialogs.expectMessage(QStringLiteral("possua uma conta no Banco Santander")).withCaption(pagamento::TituloSomenteTransferencia);
    dialogs.expectMessage(QStringLiteral("não permite o envio"));
    AbreDadosPagamentoTitulo(9601, 33);

    // A bank without a fixed list hides it.
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Modalidade>([](TF_Titulo_Pagar_Detalhe_Modalidade &f) {
        EXPECT_FALSE(find<TComboBox>("dbFormaLancamento", &f)->isVisible());
        f.Close();
    });
    AbreDadosPagamentoTitulo(9601, 422);
}

TEST_F(PagamentoTelas, TheInssPaymentCodeTypedOrPickedFillsItsKeyAndDescription)
{
    Local("delete from erp_rh.parametro_pagamento_inss");
    Local("insert into erp_rh.parametro_pagamento_inss values (41, 2100, 'Empresas em Geral CNPJ'), "
          "(42, 2208, 'Empresas em Geral CEI'), (43, 1007, 'Contribuinte Individual - Recolhimento Mensal')");
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    f->Abre(9603, 237, QDate(2026, 3, 1));
    Escolhe(find<TComboBox>("dbFormaLancamento"), QStringLiteral("Tributo - DARF Normal\t"));

    // Typed: found fills key and description; 0 or empty reads nothing; unknown is told and clears.
    type("edtCodigoPagamento", "2100");
    focus("edtReferenciaTributo");
    EXPECT_EQ(f->Registro().valor("ID_PARAMETRO_PAGAMENTO_INSS").toInt(), 41);
    EXPECT_EQ(f->lblDescricaoPagamento->Caption(), "Empresas em Geral CNPJ");
    retype("edtCodigoPagamento", "0");
    focus("edtReferenciaTributo");
    EXPECT_EQ(f->Registro().valor("ID_PARAMETRO_PAGAMENTO_INSS").toInt(), 41);
    dialogs.expectMessage(QStringLiteral("Código de Pagamento não localizado!"));
    retype("edtCodigoPagamento", "9999");
    focus("edtReferenciaTributo");
    EXPECT_TRUE(f->Registro().valor("ID_PARAMETRO_PAGAMENTO_INSS").isNull());
    EXPECT_EQ(f->lblDescricaoPagamento->Caption(), QString());
    EXPECT_EQ(f->edtCodigoPagamento->Text(), "9999");

    // Picked by a word of the description (F3 opens the search).
    dialogs.expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal &d) {
        retype("Word_Search", "cei");
        key(Qt::Key_F3);
        EXPECT_EQ(d.Query->RecordCount(), 1);
        click("B_OK");
    });
    focus("edtCodigoPagamento");
    key(Qt::Key_F3);
    EXPECT_EQ(f->edtCodigoPagamento->Text(), "2208");
    EXPECT_EQ(f->Registro().valor("ID_PARAMETRO_PAGAMENTO_INSS").toInt(), 42);
    EXPECT_EQ(f->lblDescricaoPagamento->Caption(), "Empresas em Geral CEI");
    // Cancelled: nothing changes.
    dialogs.expectModal<TF_PesquisaGlobal>(mrCancel);
    click("psqCodigoPagamento");
    EXPECT_EQ(f->Registro().valor("ID_PARAMETRO_PAGAMENTO_INSS").toInt(), 42);

    // Stored and opened again: the description is read through the key.
    f->Grava();
    f->Abre(9603, 237, QDate(2026, 3, 1), f->Registro().id);
    EXPECT_EQ(f->lblDescricaoPagamento->Caption(), "Empresas em Geral CEI");
    // A launch form other than DARF Normal empties the parameter.
    Escolhe(find<TComboBox>("dbFormaLancamento"), QStringLiteral("Tributo - GPS (Guia da Previdência Social)\t"));
    EXPECT_TRUE(f->Registro().valor("ID_PARAMETRO_PAGAMENTO_INSS").isNull());
    EXPECT_EQ(f->edtCodigoPagamento->Text(), QString());
    EXPECT_EQ(f->lblDescricaoPagamento->Caption(), QString());
}

TEST_F(PagamentoTelas, ThePayeeBankAndItsBarCodeTypeArePickedByName)
{
    Local("insert into erp_fin.banco (codigo_banco, nome) values (1, 'Banco do Brasil S.A.')");
    Local("insert into erp_fin.tipo_codbar values (6, 237, 'Bradesco Carteira 09', 0), (7, 1, 'Banco do Brasil', 1)");
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    f->Abre(9601, 237, QDate(2026, 3, 1));
    ASSERT_EQ(f->PaginaBoletoAtual()->aba->objectName(), "TabDupBancariaBradesco");
    EXPECT_EQ(find<TEdit>("dbtCodBancoFornBradesco")->Text(), "001");

    // Another bank: its default bar-code type comes with it.
    dialogs.expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal &d) {
        retype("Word_Search", "bradesco");
        key(Qt::Key_F3);
        EXPECT_EQ(d.Query->RecordCount(), 1);
        click("B_OK");
    });
    click("psqBancoBradesco1");
    EXPECT_EQ(find<TEdit>("dbtCodBancoFornBradesco")->Text(), "237");
    EXPECT_EQ(f->Registro().valor("ID_TIPO_CODBAR").toInt(), 5);
    EXPECT_EQ(find<TLabel>("lblTipoCodBarBradesco")->Caption(), "Bradesco");

    // Only that bank's types are offered.
    dialogs.expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal &d) {
        EXPECT_EQ(d.Query->RecordCount(), 2);
        retype("Word_Search", "09");
        key(Qt::Key_F3);
        EXPECT_EQ(d.Query->RecordCount(), 1);
        click("B_OK");
    });
    focus("dbtTipoCodBarBradesco");
    key(Qt::Key_F3);
    EXPECT_EQ(f->Registro().valor("ID_TIPO_CODBAR").toInt(), 6);
    EXPECT_EQ(find<TLabel>("lblTipoCodBarBradesco")->Caption(), "Bradesco Carteira 09");

    // Cancelled: nothing changes.
    dialogs.expectModal<TF_PesquisaGlobal>(mrCancel);
    click("psqBancoBradesco1");
    EXPECT_EQ(f->Registro().valor("CODIGO_BANCO_FORNECEDOR").toString(), "237");
    EXPECT_EQ(f->Registro().valor("ID_TIPO_CODBAR").toInt(), 6);
}

// "Cadastrar Bancos", beside the paying bank and on every page that settles a boleto, opens the
// bank register; a bank registered there is known at once to the page's bank field.
TEST_F(PagamentoTelas, CadastrarBancosOpensTheBankRegister)
{
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    f->Abre(9601, 237, QDate(2026, 3, 1));
    for (const char *nome : {"SpeedButton7", "SpeedButton5", "SpeedButton11", "cadBanco", "SpeedButton15", "SpeedButton17",
                             "SpeedButton19", "SpeedButton21", "SpeedButton14", "SpeedButton25", "SpeedButton31",
                             "SpeedButton36", "SpeedButton35", "btnCadastraBancoSafra"}) {
        SCOPED_TRACE(nome);
        auto *b = find<TButton>(nome);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->toolTip(), "Cadastrar Bancos");
        bool aberto = false;
        dialogs.expectModal<TF_Banco>([&](TF_Banco &l) {
            aberto = true;
            // the register itself, open on the banks: the paying bank of the form among them
            EXPECT_TRUE(l.Q_Banco.Active());
            EXPECT_TRUE(l.Q_Banco.Locate("CODIGO_BANCO", 237));
            EXPECT_EQ(l.Q_Banco.FieldByName("NOME")->AsString(), "Banco Bradesco S.A.");
            l.Close();
        });
        b->click();
        EXPECT_TRUE(aberto);
    }
    ASSERT_EQ(f->PaginaBoletoAtual()->aba->objectName(), "TabDupBancariaBradesco");
    dialogs.expectModal<TF_Banco>([&](TF_Banco &lista) {
        dialogs.expectModal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe &) {
            type("DBEdit1", "756");
            type("DBEdit_Nome", "Sicoob");
            click("B_Grava");
        });
        lista.B_NovoClick(nullptr);
        lista.Close();
    });
    click("SpeedButton25");
    EXPECT_EQ(Local("SELECT nome FROM erp_fin.banco WHERE codigo_banco = 756").toString(), "Sicoob");
    dialogs.expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal &d) {
        retype("Word_Search", "sicoob");
        key(Qt::Key_F3);
        EXPECT_EQ(d.Query->RecordCount(), 1);
        click("B_OK");
    });
    click("psqBancoBradesco1");
    EXPECT_EQ(find<TEdit>("dbtCodBancoFornBradesco")->Text(), "756");
    f->Free();
}

// The paying bank is chosen among the banks that send electronic payments: by name (button or F3)
// or typed; any other code is refused and hides every bank tab.
TEST_F(PagamentoTelas, ThePayingBankIsChosenAmongTheBanksThatSendPayments)
{
    Local("insert into erp_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor) values "
          "(341, 'Itaú Unibanco S.A.', 'ex_gera_pagamento_eletronico_itau', 'CNAB 240'), (1, 'Banco do Brasil S.A.', NULL, NULL)");
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    f->Abre(9601, 237, QDate(2026, 3, 1));
    EXPECT_EQ(f->lblBancoModalidade->Caption(), "Banco Bradesco S.A.");

    dialogs.expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal &d) {
        EXPECT_EQ(d.Query->RecordCount(), 2) << "only the banks that send electronic payments";
        retype("Word_Search", "ITA");
        key(Qt::Key_F3);
        EXPECT_EQ(d.Query->RecordCount(), 1);
        click("B_OK");
    });
    focus("edtBancoModalidade");
    key(Qt::Key_F3);
    EXPECT_EQ(f->Registro().valor("CODIGO_BANCO").toInt(), 341);
    EXPECT_EQ(f->lblBancoModalidade->Caption(), "Itaú Unibanco S.A.");
    EXPECT_EQ(f->edtBancoModalidade->Text(), "341");

    // A bank that sends no payments, typed: refused, every tab hidden, the row keeps its bank.
    dialogs.expectMessage("Banco não Localizado! Por favor, verifique!").withType(mtError);
    f->edtBancoModalidade->SetText("1");
    EXPECT_THROW(f->BancoModalidadeExit(), EAbort);
    EXPECT_EQ(f->Registro().valor("CODIGO_BANCO").toInt(), 341);
    for (int i = 0; i < f->pgBancos->PageCount(); ++i)
        EXPECT_FALSE(f->pgBancos->Pages(i)->TabVisible()) << i;
    f->edtBancoModalidade->SetText("237");
    f->BancoModalidadeExit();
    EXPECT_EQ(f->Registro().valor("CODIGO_BANCO").toInt(), 237);
    EXPECT_EQ(f->PaginaBoletoAtual()->aba->objectName(), "TabDupBancariaBradesco");
    f->Free();
}

// Citibank's branch is picked from its list; a code outside the list is kept with an empty label.
// Other paying banks do not show the field.
TEST_F(PagamentoTelas, CitibankBranchComesFromItsList)
{
    Local("insert into erp_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor) values "
          "(745, 'Banco Citibank S.A.', 'ex_gera_pagamento_eletronico_citibank', 'CNAB 240')");
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    f->Abre(9601, 237, QDate(2026, 3, 1));
    EXPECT_FALSE(f->dbeFilialCitiBank->isVisible());
    f->Abre(9601, 745, QDate(2026, 3, 1));
    EXPECT_FALSE(f->dbeFilialCitiBank->isVisible()) << "only an administrative cheque names a branch";
    retype("edtModalidade", "073");
    focus("edtValor");
    ASSERT_TRUE(f->dbeFilialCitiBank->isVisible());
    EXPECT_TRUE(f->lblFilialCitiBank->Caption().isEmpty());
    dialogs.expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal &d) {
        EXPECT_EQ(d.Query->RecordCount(), 11);
        EXPECT_TRUE(d.Query->Locate("Código", "016", {}));
        click("B_OK");
    });
    focus("dbeFilialCitiBank");
    key(Qt::Key_F3);
    EXPECT_EQ(f->Registro().valor("CODIGO_FILIAL").toString(), "016");
    EXPECT_EQ(f->lblFilialCitiBank->Caption(), "RIBEIRÃO PRETO");
    f->dbeFilialCitiBank->SetText("999");
    f->FilialCitiBankExit();
    EXPECT_EQ(f->Registro().valor("CODIGO_FILIAL").toString(), "999") << "not refused";
    EXPECT_TRUE(f->lblFilialCitiBank->Caption().isEmpty());
    f->Free();
}

// Vehicle taxes take the vehicle's data, stored with the instruction; other modalities hide it and
// only Santander asks for the new-format register number.
TEST_F(PagamentoTelas, VehicleTaxesTakeTheVehiclesData)
{
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    f->Abre(9603, 237, QDate(2026, 3, 1));
    EXPECT_FALSE(f->edtPlaca->isVisible());
    Escolhe(find<TComboBox>("dbFormaLancamento", f), QStringLiteral("Tributo - IPVA\t"));
    ASSERT_EQ(f->Registro().valor("MODALIDADE_PAGAMENTO").toString(), "25");
    for (TEdit *e : {f->edtUnidadeFederativa, f->edtCodigoMunicipio, f->edtPlaca, f->edtRenavam})
        EXPECT_TRUE(e->isVisible()) << e->objectName().toStdString();
    EXPECT_FALSE(f->edtNovoRenavam->isVisible()) << "Santander only";
    retype("edtUnidadeFederativa", "SP");
    retype("edtCodigoMunicipio", "6291");
    retype("edtPlaca", "ABC1D23");
    retype("edtRenavam", "00123456789");
    focus("edtModalidade");
    pagamento::RegistroModalidade r = f->Registro();
    r.define("VALOR", 350.12);
    pagamento::GravaModalidade(r);
    EXPECT_EQ(Local("select concat_ws('|', unidade_federativa, codigo_municipio, placa, renavam, coalesce(novo_renavam, '-')) "
                    "from erp_fin.titulo_pagar_modalidade where sequencial_titulo_pagar = 9603 and codigo_banco = 237").toString(),
              "SP|6291|ABC1D23|00123456789|-");
    f->Free();
}

// Leaving the credit's supplier bank names it by the paying bank's rule.
TEST_F(PagamentoTelas, TheCreditBankIsNamedByThePayingBanksRule)
{
    Local("insert into erp_fin.banco (codigo_banco, nome) values (1, 'Banco do Brasil S.A.'), (399, 'HSBC'), "
          "(756, 'Sicoob'), (341, 'Itaú Unibanco S.A.')");
    struct Caso {
        int pagador;
        const char *codigo;
        const char *mensagem;   // the error shown, or nullptr
        bool recusa;            // leaving refused
        const char *nome;       // BANCO_CREDITO afterwards ("" empty)
        const char *compensacao;
    };
    const Caso casos[] = {
        {341, "237", nullptr, false, "Banco Bradesco S.A.", "018"},
        {341, "", nullptr, false, "", "018"},                              // named: cleared with the code
        {1, "001", nullptr, false, "Banco do Brasil S.A.", ""},            // bank 1 empties the clearing code
        {1, "", nullptr, false, "ANTES", "018"},                           // named-BB: nothing without a code
        {399, "0", nullptr, false, "ANTES", "018"},                        // silent-nonzero
        {756, "999", "Banco do Fornecedor não Localizado! Por favor, verifique!", true, "", "018"},
        {756, "341", nullptr, false, "Itaú Unibanco S.A.", "018"},
        {237, "999", "Banco não encontrado. Verifique!", false, "", "018"},   // CNAB 240: warned, not refused
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.pagador) + " " + c.codigo);
        auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
        showAndActivate(f);
        f->Abre(9601, c.pagador, QDate(2026, 3, 1));
        pagamento::RegistroModalidade &r = const_cast<pagamento::RegistroModalidade &>(f->Registro());
        r.define("BANCO_CREDITO", "ANTES");
        r.define("CODIGO_COMPENSACAO", "018");
        f->edtBancoFornecedor->SetText(QString::fromLatin1(c.codigo) + " ");   // differs from what is shown
        if (c.mensagem)
            dialogs.expectMessage(QString::fromUtf8(c.mensagem)).withType(mtError);
        if (c.recusa)
            EXPECT_THROW(f->BancoCreditoExit(), EAbort);
        else
            f->BancoCreditoExit();
        EXPECT_EQ(f->Registro().valor("BANCO_CREDITO").toString(), QString::fromUtf8(c.nome));
        EXPECT_EQ(f->Registro().valor("CODIGO_COMPENSACAO").toString(), QString::fromLatin1(c.compensacao));
        dialogs.verify();
        f->Free();
    }
}

namespace {

// The launch code shows the fields of its page on the paying bank's tab: the supplier's account on
// a credit page, the tax panels of a tax code with the exercise's date pattern; a code the bank
// does not list leaves the fields as the previous code left them.
TEST_F(PagamentoTelas, TheLaunchCodeShowsThePanelsOfItsPage)
{
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    struct Caso {
        int banco;
        const char *codigo;
        bool fgts;
        const char *visiveis;   // fields shown afterwards
        const char *ocultos;    // fields hidden afterwards
        const char *exercicio;  // caption of the exercise ("" unchanged)
    };
    const Caso casos[] = {
        {1, "16", false, "edtExercicio edtOutrasEntidades", "edtAgenciaFornecedor edtReceitaBruta edtParcelaTributo edtLacre",
         "Exercício (DDMMAAAA)"},
        {1, "22", false, "edtParcelaTributo edtOutrasEntidades", "edtReceitaBruta edtLacre", "Exercício (MMAAAA)"},
        // a credit code: the account shown, the tax panels kept; "1" is not "01": nothing changes
        {1, "01", false, "edtAgenciaFornecedor edtContaFornecedor edtExercicio edtParcelaTributo", "chkPagamentoFgts",
         "Exercício (MMAAAA)"},
        {1, "1", false, "edtAgenciaFornecedor edtExercicio", "", "Exercício (MMAAAA)"},
        // a boleto through Banco do Brasil: the FGTS switch; with FGTS only its panel among the tax ones
        {1, "11", false, "chkPagamentoFgts", "edtAgenciaFornecedor edtExercicio edtLacre edtParcelaTributo", ""},
        {356, "11", true, "chkPagamentoFgts edtLacre edtDigitoLacre", "edtExercicio edtOutrasEntidades", ""},
        {356, "17", false, "edtExercicio edtOutrasEntidades", "edtLacre edtReceitaBruta", "Exercício (\"MMAAAA\")"},
        {356, "03", false, "edtAgenciaFornecedor edtOutrasEntidades", "edtExercicio edtLacre", "Exercício (\"MMAAAA\")"},
        {341, "16", false, "edtCodigoPagamento edtReferenciaTributo edtExercicio", "edtAgenciaFornecedor edtReceitaBruta",
         "Exercício (DDMMAAAA)"},
        {341, "22", false, "edtParcelaTributo", "edtCodigoPagamento edtReferenciaTributo edtOutrasEntidades",
         "Exercício (MMAAAA)"},
        {409, "05", false, "edtReceitaBruta edtOutrasEntidades", "edtAgenciaFornecedor", "Exercício (AAAAMMDD)"},
        {409, "07", false, "edtOutrasEntidades", "edtReceitaBruta", "Exercício (AAAAMM)"},
        // GARE and the fees; the favoured party's name stays on Itaú's tax page, its document not
        {1, "21", false, "edtExercicio edtInscricaoEstadual",
         "edtDividaAtiva edtParcelaTributo edtRazaoFavorecido edtCnpjCpfFavorecido", "Exercício (MMAAAA) / N° Parcela"},
        {341, "22", false, "edtHonorario edtDividaAtiva edtInscricaoEstadual edtRazaoFavorecido",
         "edtCnpjCpfFavorecido edtRazaoPagador edtIdFgts", "Exercício (MMAAAA)"},
        {341, "30", false, "edtRazaoFavorecido edtCnpjCpfFavorecido edtRazaoPagador edtCnpjCpfSacador", "", ""},
        {1, "11", true, "edtIdFgts edtLacre edtRazaoFavorecido", "edtCnpjCpfFavorecido edtRazaoPagador edtInscricaoEstadual", ""},
        {237, "16", false, "edtCodigoPagamento edtRazaoFavorecido", "edtCnpjCpfFavorecido edtHonorario edtInstrucao",
         "Exercício (DDMMAAAA)"},
        // Banco Real's vehicle taxes: a DPVAT has no instalment
        {356, "26", false, "edtParcelaTributo edtPlaca", "", ""},
        {356, "27", false, "edtPlaca", "edtParcelaTributo", ""},
        // Santander: the account type only for a DOC/TED; no FGTS data on a credit
        {33, "03", false, "edtTipoConta edtAgenciaFornecedor", "edtIdFgts edtLacre", ""},
        {33, "01", false, "edtAgenciaFornecedor", "edtTipoConta edtIdFgts", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.codigo);
        Local(QStringLiteral("delete from erp_fin.titulo_pagar_modalidade"));
        f->Abre(9603, c.banco, QDate(2026, 3, 1));
        retype("edtModalidade", QString::fromLatin1(c.codigo));
        focus("edtValor");
        if (c.fgts)
            f->chkPagamentoFgts->click();
        ASSERT_EQ(f->Registro().valor("MODALIDADE_PAGAMENTO").toString(), QString::fromLatin1(c.codigo));
        for (const QString &n : QString::fromLatin1(c.visiveis).split(u' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(find<QWidget>(n, f)->isVisible()) << n.toStdString();
        for (const QString &n : QString::fromLatin1(c.ocultos).split(u' ', Qt::SkipEmptyParts))
            EXPECT_FALSE(find<QWidget>(n, f)->isVisible()) << n.toStdString();
        if (*c.exercicio) {
            EXPECT_EQ(f->lblExercicio->text(), QString::fromUtf8(c.exercicio));
        }
        if (c.banco == 1 && QLatin1String(c.codigo) == QLatin1String("11")) {
            EXPECT_EQ(f->Registro().valor("FINALIDADE_DOC").toString(), "98") << "a boleto that is no FGTS payment";
        }
    }
    f->Free();
}

} // namespace

namespace {

// Bradesco PAG-FOR and HSBC: the entry decides which fields the clerk may edit (read-only ones in
// the menu colour); their lists, like Banco do Brasil's, ignore the keyboard.
TEST_F(PagamentoTelas, PagforAndHsbcEntriesDecideWhatIsEditableAndTheirListsIgnoreKeys)
{
    Local("update erp_fin.banco set leiaute_pagfor = 'PAGFOR' where codigo_banco = 237");
    Local("insert into erp_fin.banco (codigo_banco, nome) values (399, 'HSBC'), (341, 'Itaú Unibanco S.A.')");
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    struct Caso {
        int banco;
        const char *entrada;
        const char *somenteLeitura;
        const char *editaveis;
    };
    const Caso casos[] = {
        {237, "TED CIP", "edtValor", ""},
        {237, "TED STR", "", "edtValor"},
        {237, "Cheque OP - Ordem Pagamento", "edtValor", ""},
        {399, "Crédito Administrativo", "edtContaFornecedor edtDigitoConta",
         "edtAgenciaFornecedor edtDigitoAgencia edtFinalidade"},
        {399, "Crédito em Conta Poupança", "edtAgenciaFornecedor edtDigitoAgencia",
         "edtContaFornecedor edtDigitoConta edtValor edtFinalidade"},
        {399, "Arrecadação de Tributos Federais",
         "edtAgenciaFornecedor edtDigitoAgencia edtContaFornecedor edtDigitoConta edtFinalidade", ""},
        {399, "Crédito Conta Corrente", "",
         "edtAgenciaFornecedor edtDigitoAgencia edtContaFornecedor edtDigitoConta edtValor edtFinalidade"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.entrada);
        Local(QStringLiteral("delete from erp_fin.titulo_pagar_modalidade"));
        f->Abre(9601, c.banco, QDate(2026, 3, 1));
        Escolhe(find<TComboBox>("dbFormaLancamento", f), QString::fromUtf8(c.entrada));
        for (const QString &n : QString::fromLatin1(c.somenteLeitura).split(u' ', Qt::SkipEmptyParts)) {
            EXPECT_TRUE(find<TEdit>(n, f)->isReadOnly()) << n.toStdString();
            EXPECT_EQ(find<TEdit>(n, f)->Color(), clMenu) << n.toStdString();
        }
        for (const QString &n : QString::fromLatin1(c.editaveis).split(u' ', Qt::SkipEmptyParts)) {
            EXPECT_FALSE(find<TEdit>(n, f)->isReadOnly()) << n.toStdString();
            EXPECT_NE(find<TEdit>(n, f)->Color(), clMenu) << n.toStdString();
        }
    }
    // PAG-FOR: each entry names its page, which is not always the entry's own text.
    const std::pair<const char *, const char *> paginas[] = {
        {"Crédito Conta Corrente", "Crédito em Conta Corrente"},
        {"Crédito Conta Corrente Real Time", "Crédito em Conta Corrente Real Time"},
        {"DOC - Documento Ordem de Crédito", "DOC - Documento de Ordem de Crédito"},
        {"TED STR", "TED STR"},
        {"Cheque OP - Ordem Pagamento", "Cheque OP"},
        {"Título de Terceiro (Boleto Bancário)", "Título de Terceiro"},
        {"Rastreamento de Titulo (DDA)", "Rastreamento de Titulos (DDA)"},
    };
    for (const auto &[entrada, pagina] : paginas) {
        SCOPED_TRACE(entrada);
        Local(QStringLiteral("delete from erp_fin.titulo_pagar_modalidade"));
        f->Abre(9601, 237, QDate(2026, 3, 1));
        Escolhe(find<TComboBox>("dbFormaLancamento", f), QString::fromUtf8(entrada));
        EXPECT_EQ(f->lblPaginaModalidade->Caption(), QString::fromUtf8(pagina));
        EXPECT_TRUE(f->lblPaginaModalidade->isVisible());
    }
    f->Abre(9601, 399, QDate(2026, 3, 1));
    Escolhe(find<TComboBox>("dbFormaLancamento", f), QStringLiteral("Crédito Conta Corrente"));
    EXPECT_FALSE(f->lblPaginaModalidade->isVisible()) << "HSBC shows no such caption";
    // Keys: the list of Banco do Brasil, PAG-FOR and HSBC stays; Itaú's follows the arrow.
    for (int banco : {1, 237, 399, 341}) {
        SCOPED_TRACE(banco);
        Local(QStringLiteral("delete from erp_fin.titulo_pagar_modalidade"));
        f->Abre(9601, banco, QDate(2026, 3, 1));
        auto *lista = find<TComboBox>("dbFormaLancamento", f);
        Escolhe(lista, lista->itemText(1));
        const QString codigo = f->Registro().valor("MODALIDADE_PAGAMENTO").toString();
        focus("dbFormaLancamento");
        key(Qt::Key_Down);
        key(Qt::Key_End);
        if (banco == 341) {
            EXPECT_NE(lista->currentIndex(), 1);
        } else {
            EXPECT_EQ(lista->currentIndex(), 1);
            EXPECT_EQ(f->Registro().valor("MODALIDADE_PAGAMENTO").toString(), codigo);
        }
    }
    f->Free();
}

} // namespace

namespace {

// Sicoob's code lists reach the row from the form: a transfer gets TED, a boleto empties it.
TEST_F(PagamentoTelas, SicoobCodesSetTheClearingCodeOfANewRow)
{
    // The supplier's bank (001) is named by the credit tab, so the register holds it.
    Local("insert into erp_fin.banco (codigo_banco, nome) values (1, 'Banco do Brasil S.A.')");
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    f->Abre(9601, 756, QDate(2026, 3, 1));
    retype("edtModalidade", "41");
    focus("edtValor");
    EXPECT_EQ(f->Registro().valor("CODIGO_COMPENSACAO").toString(), "018");
    EXPECT_EQ(f->Registro().valor("FINALIDADE_DOC").toString(), "20");
    EXPECT_EQ(f->edtFinalidade->Text(), "20") << "shown";
    retype("edtModalidade", "30");
    focus("edtValor");
    EXPECT_TRUE(f->Registro().valor("CODIGO_COMPENSACAO").isNull());
    EXPECT_EQ(f->Registro().valor("FINALIDADE_DOC").toString(), "3");
    f->Free();
}

} // namespace

namespace {

// The tabs of Banrisul, Safra, Sofisa and Sicoob name the supplier's bank of a credit when they
// are refreshed (an unknown bank stops the refresh before the new-record rules) and settle the
// bank of the boleto page: its default bar-code type, or the type already chosen.
TEST_F(PagamentoTelas, TheDocumentTabsRunTheSupplierBankExits)
{
    Local("insert into erp_fin.banco (codigo_banco, nome) values (341, 'Itaú Unibanco S.A.')");
    Local("insert into erp_fin.tipo_codbar values (6, 237, 'Bradesco sem registro', 0)");
    struct Caso {
        int pagador;
        const char *codigo;
        const char *banco;
        bool recusa;
        const char *nome;   // BANCO_CREDITO afterwards
    };
    const Caso casos[] = {
        {41, "01", "341", false, "Itaú Unibanco S.A."},
        {422, "TED", "341", false, "Itaú Unibanco S.A."},
        {637, "41", "999", true, ""},
        {756, "03", "999", true, ""},
        {756, "16", "999", false, "ANTES"},   // a tax: the credit's bank is not looked at
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.pagador) + " " + c.codigo);
        auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
        showAndActivate(f);
        f->Abre(9601, c.pagador, QDate(2026, 3, 1));
        auto &r = const_cast<pagamento::RegistroModalidade &>(f->Registro());
        r.define("MODALIDADE_PAGAMENTO", c.codigo);
        r.define("CODIGO_BANCO_FORNECEDOR", c.banco);
        r.define("BANCO_CREDITO", "ANTES");
        if (c.recusa) {
            dialogs.expectMessage(QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!")).withType(mtError);
            EXPECT_THROW(f->ConfiguraTelaModalidade(), EAbort);
            EXPECT_EQ(f->Registro().valor("CODIGO_COMPENSACAO").toString(), "") << "the new-record rules did not run";
        } else {
            f->ConfiguraTelaModalidade();
        }
        EXPECT_EQ(f->Registro().valor("BANCO_CREDITO").toString(), QString::fromUtf8(c.nome));
        dialogs.verify();
        f->Free();
    }

    // Banrisul boleto: the bank typed on the page brings its default type; a type chosen stays.
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    f->Abre(9601, 41, QDate(2026, 3, 1));
    auto &r = const_cast<pagamento::RegistroModalidade &>(f->Registro());
    r.define("MODALIDADE_PAGAMENTO", "30");
    f->findChild<TEdit *>("edtBanrisulBancoFornecedorTT")->SetText("237");
    f->ConfiguraTelaModalidade();
    EXPECT_EQ(f->Registro().valor("ID_TIPO_CODBAR").toInt(), 5);
    EXPECT_EQ(f->findChild<TLabel *>("LblTipoCodigoBarraBanrisul")->Caption(), "Bradesco");
    r.define("ID_TIPO_CODBAR", 6);
    f->ConfiguraTelaModalidade();
    EXPECT_EQ(f->Registro().valor("ID_TIPO_CODBAR").toInt(), 6);
    EXPECT_EQ(f->findChild<TLabel *>("LblTipoCodigoBarraBanrisul")->Caption(), "Bradesco sem registro");
    f->Free();
}

} // namespace

namespace {

// Banrisul offers PIX in its clearing choice only to the launch code "45": another code is told
// so and loses its key; the key type decides whether the supplier's account is typed.
TEST_F(PagamentoTelas, BanrisulOffersPixOnlyToPixTransfers)
{
    Local("insert into erp_fin.banco (codigo_banco, nome) values (1, 'Banco do Brasil S.A.')");
    struct Caso {
        const char *codigo;
        bool recusa;
        const char *chave;   // CHAVE_PIX afterwards
        const char *tipo;    // TIPO_CHAVE afterwards
    };
    const Caso casos[] = {
        {"01", true, "", ""},
        {"45", false, "ana@acougue.com.br", "02"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
        showAndActivate(f);
        f->Abre(9601, 41, QDate(2026, 3, 1));
        auto &r = const_cast<pagamento::RegistroModalidade &>(f->Registro());
        r.define("MODALIDADE_PAGAMENTO", c.codigo);
        f->ConfiguraTelaModalidade();
        f->rgpBanrisulCamaraCompensacao->SetItemIndex(0);
        r.define("CHAVE_PIX", "ana@acougue.com.br");
        r.define("TIPO_CHAVE", "02");
        if (c.recusa)
            dialogs
                .expectMessage(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = "
                                              "\"Transferências via PIX\""))
                .withCaption(QStringLiteral(".:: Opção Não Disponível ::."));
        try {
            f->rgpBanrisulCamaraCompensacao->SetItemIndex(2);
        } catch (const EAbort &) {
        }
        dialogs.verify();
        EXPECT_EQ(f->Registro().valor("CODIGO_COMPENSACAO").toString(), "009") << "the choice stays as set";
        EXPECT_EQ(f->Registro().valor("CHAVE_PIX").toString(), QString::fromUtf8(c.chave));
        EXPECT_EQ(f->Registro().valor("TIPO_CHAVE").toString(), QString::fromLatin1(c.tipo));
        EXPECT_EQ(f->edtChavePix->Text(), QString::fromUtf8(c.chave)) << "shown";
        f->Free();
    }

    // PIX transfer: a key by e-mail leaves the account alone; "Dados Bancários" asks for it.
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    f->Abre(9601, 41, QDate(2026, 3, 1));
    const_cast<pagamento::RegistroModalidade &>(f->Registro()).define("MODALIDADE_PAGAMENTO", "45");
    f->ConfiguraTelaModalidade();
    EXPECT_TRUE(f->ckb_Banrisul_tipo_chave_pix->isEnabled());
    EXPECT_FALSE(f->rgpBanrisulCamaraCompensacao->isEnabled());
    f->ckb_Banrisul_tipo_chave_pix->SetItemIndex(1);
    EXPECT_EQ(f->Registro().valor("TIPO_CHAVE").toString(), "02");
    EXPECT_TRUE(f->edtContaFornecedor->ReadOnly());
    f->ckb_Banrisul_tipo_chave_pix->SetItemIndex(4);
    EXPECT_EQ(f->Registro().valor("TIPO_CHAVE").toString(), "05");
    EXPECT_FALSE(f->edtContaFornecedor->ReadOnly());
    // Another paying bank types the account again.
    f->ckb_Banrisul_tipo_chave_pix->SetItemIndex(1);
    const_cast<pagamento::RegistroModalidade &>(f->Registro()).define("CODIGO_BANCO", 756);
    f->ConfiguraTelaModalidade();
    EXPECT_FALSE(f->edtContaFornecedor->ReadOnly());
    EXPECT_FALSE(f->ckb_Banrisul_tipo_chave_pix->isVisible());
    f->Free();
}

} // namespace

namespace {

// Safra shows the clearing of a credit as its launch code fixes it (none for a cheque), and
// names its boleto tab.
TEST_F(PagamentoTelas, SafraShowsTheClearingOfItsCreditCodes)
{
    Local("insert into erp_fin.banco (codigo_banco, nome) values (1, 'Banco do Brasil S.A.')");
    struct Caso {
        const char *codigo;
        bool painel;
        int item;
    };
    const Caso casos[] = {{"DOC", true, 0}, {"TED", true, 1}, {"CC", true, 2}, {"CHQ", false, -1}};
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    f->Abre(9601, 422, QDate(2026, 3, 1));
    auto &r = const_cast<pagamento::RegistroModalidade &>(f->Registro());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        r.define("MODALIDADE_PAGAMENTO", c.codigo);
        f->ConfiguraTelaModalidade();
        EXPECT_EQ(f->rgpSafraCamaraCompensacao->isVisible(), c.painel);
        EXPECT_FALSE(f->rgpSafraCamaraCompensacao->isEnabled());
        EXPECT_EQ(f->rgpSafraCamaraCompensacao->ItemIndex(), c.item);
    }
    r.define("MODALIDADE_PAGAMENTO", "COB");
    f->ConfiguraTelaModalidade();
    EXPECT_EQ(f->findChild<TTabSheet *>("tabSafraTitulo")->Caption(), "Liquidação de cobrança");
    EXPECT_FALSE(f->rgpSafraCamaraCompensacao->isVisible()) << "a boleto has no clearing";
    f->Free();

    // Another paying bank has no Safra clearing panel.
    f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    f->Abre(9601, 756, QDate(2026, 3, 1));
    EXPECT_FALSE(f->rgpSafraCamaraCompensacao->isVisible());
    f->Free();
}

} // namespace

namespace {

// The parties and the tax data typed on the form reach the item query the remittance writers
// read: the row's own favoured party and payer when it has them, else the supplier and company.
TEST_F(PagamentoTelas, ThePartiesAndTaxDataOfTheRowReachTheItemQuery)
{
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);

    // A GARE on the Bradesco CNAB 240 tax page: a new row names the supplier as favoured party
    // but leaves its document out (the page does not show it).
    f->Abre(9603, 237, QDate(2026, 3, 1));
    retype("edtModalidade", "22");
    focus("edtValor");
    EXPECT_EQ(find<TEdit>("edtRazaoFavorecido")->Text(), QString("Açougue São José Ltda").toUpper());
    EXPECT_TRUE(f->Registro().valor("CNPJ_CPF_FAVORECIDO").isNull());
    type("edtFinalidade", "22");
    type("edtInscricaoEstadual", "110042490114");
    type("edtDividaAtiva", "1234567890123");
    type("edtHonorario", "12,50");
    type("edtParcelaTributo", "3");
    type("edtExercicio", "022026");
    click("B_Grava");

    // A credit to another person: the row's own favoured party with a CPF.
    f->Abre(9601, 237, QDate(2026, 3, 1));
    retype("edtModalidade", "01");
    focus("edtValor");
    EXPECT_EQ(find<TEdit>("edtCnpjCpfFavorecido")->Text(), "12.345.678/0001-95");   // the supplier's, proposed
    type("edtFinalidade", "01");
    retype("edtRazaoFavorecido", "joao da silva");
    retype("edtTipoPessoaFavorecido", "f");
    retype("edtCnpjCpfFavorecido", "529.982.247-25");
    click("B_Grava");
    EXPECT_EQ(Local("select razao_social_favorecido || '|' || tipo_pessoa_favorecido || '|' || cnpj_cpf_favorecido "
                    "from erp_fin.titulo_pagar_modalidade where sequencial_titulo_pagar = 9601").toString(),
              "JOAO DA SILVA|F|529.982.247-25");

    Local("insert into erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
          "sequencial_conta_corrente, data_pagamento, situacao, remessa_pix) values (901, 16, 1, 10, '2026-03-10', 'A', 0)");
    Local("insert into erp_fin.item_pagamento_eletronico select 600 + m.sequencial_titulo_pagar - 9600, 901, "
          "m.sequencial_titulo_pagar, m.id_titulo_pagar_modalidade, m.valor, null from erp_fin.titulo_pagar_modalidade m");
    TQuery q;
    q.SQL.SetText(QStringLiteral("select * from (") + SqlArquivoRemessaPagamento() +
                  QStringLiteral(") v order by sequencial_titulo_pagar"));
    q.ParamByName("sequencial_pagamento")->SetAsLargeInt(901);
    q.ParamByName("data_pagamento")->SetAsDateTime(EncodeDate(2026, 3, 10));
    q.Open();
    auto campo = [&q](const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); };
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(campo("sequencial_titulo_pagar"), "9601");
    EXPECT_EQ(campo("razao_social_favorecido"), "JOAO DA SILVA");
    EXPECT_EQ(campo("tipo_pessoa_favorecido"), "F");
    EXPECT_EQ(campo("cnpj_favorecido"), "529.982.247-25");
    EXPECT_EQ(campo("cpf_favorecido"), "529.982.247-25");
    EXPECT_EQ(campo("razao_social_pagador"), "Frigorífico Brumal Ltda");   // no payer of its own: the company
    EXPECT_EQ(campo("cnpj_cpf_pagador"), "11222333000181");
    q.Next();
    EXPECT_EQ(campo("sequencial_titulo_pagar"), "9603");
    EXPECT_EQ(campo("razao_social_favorecido"), "Açougue São José Ltda");
    EXPECT_EQ(campo("tipo_pessoa_favorecido"), "J");                       // no document on the row: the supplier's
    EXPECT_EQ(campo("cnpj_favorecido"), "12.345.678/0001-95");
    EXPECT_EQ(campo("inscricao_estadual_tributo"), "110042490114");
    EXPECT_EQ(campo("codigo_divida_ativa"), "1234567890123");
    EXPECT_EQ(campo("numero_parcela_notificacao"), "3");
    EXPECT_DOUBLE_EQ(q.FieldByName("valor_honorario")->AsFloat(), 12.5);
    f->Free();
}

} // namespace

namespace {

QString EntradaDe(int banco, const QString &leiaute, const char *codigo)
{
    for (const auto &e : pagamento::FormasLancamento(banco, leiaute))
        if (e.codigo == QLatin1String(codigo))
            return e.texto;
    return {};
}

// The rules every code runs on the paying bank's tab, through the form: the PIX page, the
// service-type items, Santander's caption, Unibanco's GPS look-ups, the PAG-FOR DOC/TED exits and
// HSBC's own bank.
TEST_F(PagamentoTelas, TheTabsRulesFollowTheCodeThroughTheForm)
{
    Local("insert into erp_fin.banco (codigo_banco, nome) values (399, 'HSBC Bank Brasil S.A.')");
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    auto codigo = [&](const char *c) {
        retype("edtModalidade", QString::fromLatin1(c));
        focus("edtValor");
    };

    // Bradesco CNAB 240 PIX: the key for a transfer, the QR code for "47"; "Crédito em Conta".
    f->Abre(9601, 237, QDate(2026, 3, 1));
    codigo("45");
    EXPECT_FALSE(f->edtChavePix->isReadOnly());
    EXPECT_FALSE(f->edtTipoChave->isReadOnly());
    EXPECT_TRUE(f->edtPixQrCode->isReadOnly());
    EXPECT_EQ(f->Registro().valor("FINALIDADE_DOC").toString(), "01");
    codigo("47");
    EXPECT_TRUE(f->edtChavePix->isReadOnly());
    EXPECT_FALSE(f->edtPixQrCode->isReadOnly());
    // A pasted "copia e cola" code does not fit Bradesco's 79 positions: said on leaving the field;
    // the QR code's location address fits and is taken without a word.
    dialogs.expectMessage("leva no arquivo do banco até 79 caracteres, e o texto informado tem 145");
    retype("edtPixQrCode", QStringLiteral("00020101021226850014br.gov.bcb.pix2563qrpix.bradesco.com.br/qr/v2/"
                                          "cobv/9d36b84f-c70b-478f-b95c-12729b90ca255204000053039865802BR5905LOJAS6304ABCD"));
    focus("edtValor");
    retype("edtPixQrCode", QStringLiteral("qrpix.bradesco.com.br/qr/v2/cobv/9d36b84f-c70b-478f-b95c-12729b90ca25"));
    focus("edtValor");
    EXPECT_EQ(f->Registro().valor("PIX_QRCODE").toString(), "qrpix.bradesco.com.br/qr/v2/cobv/9d36b84f-c70b-478f-b95c-12729b90ca25");

    // Service type of a credit: only the items the code offers; a click writes the purpose.
    codigo("04");
    ASSERT_TRUE(f->rgTipoServico->isVisible());
    EXPECT_FALSE(f->rgTipoServico->Buttons(0)->isEnabled());
    EXPECT_TRUE(f->rgTipoServico->Buttons(4)->isEnabled());
    f->rgTipoServico->Buttons(4)->click();
    EXPECT_EQ(f->Registro().valor("FINALIDADE_DOC").toString(), "05");
    EXPECT_EQ(f->edtFinalidade->Text(), "05");
    codigo("19");   // the boleto page's own choice
    ASSERT_EQ(f->rgTipoServico->Items->Count(), 3);
    EXPECT_FALSE(f->rgTipoServico->Buttons(0)->isEnabled());
    EXPECT_TRUE(f->rgTipoServico->Buttons(2)->isEnabled());
    codigo("16");
    EXPECT_FALSE(f->rgTipoServico->isVisible());

    // Santander: the tax page carries the launch form's text.
    f->Abre(9603, 33, QDate(2026, 3, 1));
    Escolhe(find<TComboBox>("dbFormaLancamento", f), EntradaDe(33, {}, "16"));
    EXPECT_EQ(f->lblPaginaModalidade->Caption(),
              "Tributos e Impostos SEM código de barras - " + EntradaDe(33, {}, "16"));
    EXPECT_TRUE(f->lblPaginaModalidade->isVisible());
    codigo("11");
    EXPECT_EQ(f->Registro().valor("FINALIDADE_DOC").toString(), "98");

    // Unibanco GPS: the code list offers the code, the second look-up the kind of identifier.
    f->Abre(9603, 409, QDate(2026, 3, 1));
    codigo("05");
    EXPECT_FALSE(f->psqCodPagGPSUnb->isVisible());
    EXPECT_TRUE(f->edtReceitaBruta->isVisible());
    codigo("07");
    EXPECT_FALSE(f->edtReceitaBruta->isVisible());
    ASSERT_TRUE(f->psqCodPagGPSUnb->isVisible());
    dialogs.expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal &d) {
        EXPECT_EQ(d.Query->RecordCount(), 76);
        EXPECT_TRUE(d.Query->Locate("Código", "2100", {}));
        EXPECT_EQ(d.Query->FieldByName("Descrição")->AsString(), "Empresas em Geral CNPJ");
        click("B_OK");
    });
    focus("edtCodigoReceita");
    key(Qt::Key_F3);
    EXPECT_EQ(f->Registro().valor("CODIGO_RECEITA_TRIBUTO").toString(), "2100");
    EXPECT_TRUE(f->Registro().valor("TIPO_DOCUMENTO").isNull()) << "the two look-ups are independent";
    dialogs.expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal &d) {
        EXPECT_TRUE(d.Query->Locate("Código", "9016", {}));
        EXPECT_TRUE(d.Query->FieldByName("Descrição")->AsString().isEmpty());
        click("B_OK");
    });
    click("psqTipoDocUnb");
    EXPECT_EQ(f->Registro().valor("TIPO_DOCUMENTO").toString(), "8");

    // HSBC: a credit into an HSBC account names the bank when the row has none.
    Local("update erp_mat.fornecedor set codigo_banco = null where codigo_fornecedor = 77");
    f->Abre(9601, 399, QDate(2026, 3, 1));
    Escolhe(find<TComboBox>("dbFormaLancamento", f), EntradaDe(399, {}, "01"));

    EXPECT_EQ(f->Registro().valor("CODIGO_BANCO_FORNECEDOR").toString().toInt(), 399);
    EXPECT_EQ(f->Registro().valor("BANCO_CREDITO").toString(), "HSBC Bank Brasil S.A.");
    retype("edtFinalidade", "");
    focus("edtTipoConta");
    focus("edtValor");
    EXPECT_EQ(f->Registro().valor("FINALIDADE_DOC").toString(), "20");

    // PAG-FOR DOC/TED: the holder kind brings the purpose "1", the purpose the account type "01";
    // the balance-check time makes an unset holder kind "C" and keeps a "D".
    Local("update erp_fin.banco set leiaute_pagfor = 'PAGFOR' where codigo_banco = 237");
    f->Abre(9602, 237, QDate(2026, 3, 1));
    Escolhe(find<TComboBox>("dbFormaLancamento", f), EntradaDe(237, "PAGFOR", "03"));
    ASSERT_EQ(f->Registro().valor("MODALIDADE_PAGAMENTO").toString(), "03");
    ASSERT_TRUE(f->edtTipoDocTed->isVisible());
    EXPECT_FALSE(f->edtHoraConsultaSaldo->isVisible());
    EXPECT_EQ(f->Registro().valor("TIPO_CONTA").toString(), "1");
    const auto sai = [](const char *para) { focus(QString::fromLatin1(para)); };
    focus("edtFinalidade");
    f->edtFinalidade->SetText(QString());
    sai("edtTipoDocTed");
    EXPECT_EQ(f->Registro().valor("TIPO_CONTA").toString(), "01");
    EXPECT_TRUE(f->Registro().valor("FINALIDADE_DOC").isNull());
    sai("edtTipoDocTed");
    sai("edtValor");
    EXPECT_EQ(f->Registro().valor("FINALIDADE_DOC").toString(), "1");
    // A cheque/payment order carries an instruction; a credit to an account loses it.
    Escolhe(find<TComboBox>("dbFormaLancamento", f), EntradaDe(237, "PAGFOR", "02"));
    ASSERT_TRUE(f->edtInstrucao->isVisible());
    type("edtInstrucao", "PAGAR NO CAIXA");
    focus("edtValor");
    Escolhe(find<TComboBox>("dbFormaLancamento", f), EntradaDe(237, "PAGFOR", "01"));
    EXPECT_TRUE(f->Registro().valor("INSTRUCAO").isNull());
    EXPECT_FALSE(f->edtInstrucao->isVisible());
    Escolhe(find<TComboBox>("dbFormaLancamento", f), EntradaDe(237, "PAGFOR", "08"));
    ASSERT_TRUE(f->edtHoraConsultaSaldo->isVisible());
    for (const auto &[antes, depois] : {std::pair{"D", "D"}, std::pair{"", "C"}}) {
        focus("edtTipoDocTed");
        f->edtTipoDocTed->SetText(QString::fromLatin1(antes));
        type("edtHoraConsultaSaldo", "0930");
        sai("edtValor");
        EXPECT_EQ(f->Registro().valor("CAMPO_LIVRE").toString(), QString::fromLatin1(depois));
    }
    f->Free();
}

TEST_F(PagamentoTelas, PagforExitsHandTheFocusOnAndTheHolderKindPicksThePurposeList)
{
    Local("update erp_fin.banco set leiaute_pagfor = 'PAGFOR' where codigo_banco = 237");
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    f->Abre(9602, 237, QDate(2026, 3, 1));
    Escolhe(find<TComboBox>("dbFormaLancamento", f), EntradaDe(237, "PAGFOR", "03"));
    ASSERT_TRUE(f->edtTipoDocTed->isVisible());

    // The purpose left with a credit's account type goes on to the account type ("01").
    focus("edtFinalidade");
    f->edtFinalidade->SetText(QString());
    focus("edtValor");
    EXPECT_EQ(f->Registro().valor("TIPO_CONTA").toString(), "01");
    EXPECT_EQ(f->ActiveControl(), f->edtTipoConta);
    // Same holder ("D") without a purpose: "1" from the short list, where the focus goes.
    focus("edtTipoDocTed");
    f->edtTipoDocTed->SetText(QStringLiteral("D"));
    focus("edtValor");
    EXPECT_EQ(f->Registro().valor("FINALIDADE_DOC").toString(), "1");
    ASSERT_TRUE(f->rgFinalidadeDocTedD->isVisible());
    EXPECT_FALSE(f->edtFinalidade->isVisible());
    EXPECT_EQ(f->ActiveControl(), f->rgFinalidadeDocTedD);
    ASSERT_EQ(f->rgFinalidadeDocTedD->Items->Count(), 2);
    EXPECT_EQ(f->rgFinalidadeDocTedD->ItemIndex(), 0);
    f->rgFinalidadeDocTedD->Buttons(1)->click();
    EXPECT_EQ(f->Registro().valor("FINALIDADE_DOC").toString(), "12");
    // Another holder ("C"): the full list again; a purpose already set keeps the focus where the
    // clerk goes.
    focus("edtTipoDocTed");
    f->edtTipoDocTed->SetText(QStringLiteral("C"));
    focus("edtValor");
    EXPECT_TRUE(f->edtFinalidade->isVisible());
    EXPECT_FALSE(f->rgFinalidadeDocTedD->isVisible());
    EXPECT_EQ(f->Registro().valor("FINALIDADE_DOC").toString(), "12");
    EXPECT_EQ(f->ActiveControl(), f->edtValor);
    // A purpose with a DOC account type of its own stays where the clerk goes.
    focus("edtFinalidade");
    focus("edtValor");
    EXPECT_EQ(f->ActiveControl(), f->edtValor);

    // The balance-check time of a TED goes on to the holder kind.
    Escolhe(find<TComboBox>("dbFormaLancamento", f), EntradaDe(237, "PAGFOR", "08"));
    ASSERT_TRUE(f->edtHoraConsultaSaldo->isVisible());
    type("edtHoraConsultaSaldo", "0930");
    focus("edtValor");
    EXPECT_EQ(f->ActiveControl(), f->edtTipoDocTed);
    EXPECT_EQ(f->Registro().valor("CAMPO_LIVRE").toString(), "C");
    // Another page: leaving the time does nothing more.
    Escolhe(find<TComboBox>("dbFormaLancamento", f), EntradaDe(237, "PAGFOR", "05"));
    ASSERT_TRUE(f->edtHoraConsultaSaldo->isVisible());
    focus("edtHoraConsultaSaldo");
    focus("edtValor");
    EXPECT_EQ(f->ActiveControl(), f->edtValor);

    // DDA: the account type with a visible document type fills "01" and goes on to it.
    Escolhe(find<TComboBox>("dbFormaLancamento", f), EntradaDe(237, "PAGFOR", "30"));
    ASSERT_TRUE(f->edtTipoDocumento->isVisible());
    focus("edtTipoDocumento");
    f->edtTipoDocumento->SetText(QString());
    focus("edtTipoConta");
    focus("edtValor");
    EXPECT_EQ(f->Registro().valor("TIPO_DOCUMENTO").toString(), "01");
    EXPECT_EQ(f->ActiveControl(), f->edtTipoDocumento);
    EXPECT_FALSE(f->psqTipoDocUnb->isVisible()) << "the GPS look-up is Unibanco's";

    // Santander: the clearing of a transfer to another bank, only for "03".
    f->Abre(9603, 33, QDate(2026, 3, 1));
    Escolhe(find<TComboBox>("dbFormaLancamento", f), EntradaDe(33, {}, "03"));
    ASSERT_TRUE(f->rgCamaraCompensacaoSantander->isVisible());
    EXPECT_EQ(f->rgCamaraCompensacaoSantander->ItemIndex(), 0) << "the launch form writes DOC";
    f->rgCamaraCompensacaoSantander->Buttons(2)->click();
    EXPECT_EQ(f->Registro().valor("CODIGO_COMPENSACAO").toString(), "810");
    retype("edtModalidade", QStringLiteral("05"));
    focus("edtValor");
    EXPECT_FALSE(f->rgCamaraCompensacaoSantander->isVisible());
    EXPECT_FALSE(f->rgFinalidadeDocTedD->isVisible());
    f->Free();
}

} // namespace

namespace {

// A supplier with a CNPJ stays a company whatever form of payment a new row takes: each entry of
// the Bradesco CNAB 240 list keeps the "J" of the supplier's document, and each credit reaches the
// bank as a CNPJ (FEBRABAN CNAB 240 segment B: inscription type at 18, "2" for a CNPJ, its 14
// digits at 19-32). The document typed decides the type: 11 digits a person, 14 a company.
TEST_F(PagamentoTelas, ACnpjPayeeStaysACompanyAfterEachFormOfPayment)
{
    auto *f = CreateForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    showAndActivate(f);
    auto *lista = find<TComboBox>("dbFormaLancamento");
    const QStringList creditos = {"01", "03", "05", "41", "43"};
    for (const auto &e : pagamento::FormasLancamento(237, pagamento::LeiauteCnab240)) {
        SCOPED_TRACE(e.texto.toStdString());
        f->Abre(9601, 237, QDate(2026, 3, 1));
        Escolhe(lista, e.texto);
        const QString documento = find<TEdit>("edtCnpjCpfFavorecido")->Text();
        if (creditos.contains(e.codigo)) {
            EXPECT_EQ(documento, "12.345.678/0001-95");
        }
        if (!documento.isEmpty()) {
            EXPECT_EQ(find<TEdit>("edtTipoPessoaFavorecido")->Text(), "J");
            EXPECT_EQ(f->Registro().valor("TIPO_PESSOA_FAVORECIDO").toString(), "J");
        }
    }

    // Each credit saved on a title of its own, then sent in one batch.
    int titulo = 9610;
    for (const QString &codigo : creditos) {
        SCOPED_TRACE(codigo.toStdString());
        ++titulo;
        Local(QStringLiteral("insert into erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, "
                             "numero_titulo, data_emissao, data_vencimento, valor) values "
                             "(%1, 1, 77, 'NF %1', '2026-03-01', '2026-03-20', 100.00)")
                  .arg(titulo));
        f->Abre(titulo, 237, QDate(2026, 3, 1));
        for (const auto &e : pagamento::FormasLancamento(237, pagamento::LeiauteCnab240))
            if (e.codigo == codigo)
                Escolhe(lista, e.texto);
        ASSERT_EQ(f->Registro().valor("MODALIDADE_PAGAMENTO").toString(), codigo);
        click("B_Grava");
    }
    ASSERT_EQ(Local("select count(*) from erp_fin.titulo_pagar_modalidade where sequencial_titulo_pagar > 9610").toInt(),
              creditos.size());
    EXPECT_EQ(Local("select string_agg(distinct tipo_pessoa_favorecido, ',') from erp_fin.titulo_pagar_modalidade "
                    "where sequencial_titulo_pagar > 9610").toString(),
              "J");
    Local("insert into erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
          "sequencial_conta_corrente, data_pagamento, situacao, remessa_pix) values (902, 17, 1, 10, '2026-03-10', 'A', 0)");
    Local("insert into erp_fin.item_pagamento_eletronico select 700 + m.sequencial_titulo_pagar - 9610, 902, "
          "m.sequencial_titulo_pagar, m.id_titulo_pagar_modalidade, m.valor, null from erp_fin.titulo_pagar_modalidade m "
          "where m.sequencial_titulo_pagar > 9610");
    Gravador gravador;
    bankfiles::defineInteracao(&gravador);
    bankfiles::defineRelogio(golden::relogio());
    EXPECT_EQ(EnviaRemessaPagamento(902, {}, resolve), "ex_gera_pagamento_eletronico_cnab240");
    bankfiles::defineInteracao(nullptr);
    bankfiles::defineRelogio({});
    const QStringList arquivos = QDir(m_dir.path()).entryList(QDir::Files);
    ASSERT_EQ(arquivos.size(), 1) << gravador.mensagens.join('\n').toStdString();
    QFile arquivo(m_dir.filePath(arquivos.first()));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    int segmentosB = 0;
    for (const QByteArray &l : arquivo.readAll().split('\n')) {
        const QString linha = QString::fromLatin1(l).trimmed();
        if (linha.mid(7, 1) != "3" || linha.mid(13, 1) != "B")
            continue;
        ++segmentosB;
        EXPECT_EQ(linha.mid(17, 1), "2") << linha.toStdString();
        EXPECT_EQ(linha.mid(18, 14), "12345678000195") << linha.toStdString();
    }
    EXPECT_EQ(segmentosB, creditos.size());

    // Typed over, the document sets its own type.
    f->Abre(9601, 237, QDate(2026, 3, 1));
    Escolhe(lista, QStringLiteral("Crédito em Conta Corrente\t"));
    retype("edtCnpjCpfFavorecido", "529.982.247-25");
    focus("edtValor");
    EXPECT_EQ(find<TEdit>("edtTipoPessoaFavorecido")->Text(), "F");
    retype("edtCnpjCpfFavorecido", "11.222.333/0001-81");
    focus("edtValor");
    EXPECT_EQ(find<TEdit>("edtTipoPessoaFavorecido")->Text(), "J");
    f->Free();
}

} // namespace
