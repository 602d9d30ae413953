// Service invoices (NFS-e) on the console's NFS-e tab, against the database and the local
// electronic-document service: the RPS text of both layouts, the send with each state stored,
// the service's answers (already existing RPS, rejection, Birigui's handle with the key dialog),
// the two-try resolve, the cancellation, the e-mail, and the stand-alone invoices' call.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "FakeEDocService.h"
#include "HttpClient.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "TestDatabase.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_NFSe.h"
#include "U_Nota_Avulsa.h"
#include "U_Preview.h"
#include "U_TX2.h"
#include "U_eDoc.h"
#include "U_eDocCancelamento.h"
#include "U_eDocServico.h"
#include "U_eDocSetaChaveNFSe.h"
#include "UiDataBaseFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace erp::test;

namespace {

const QString kCnpj = QStringLiteral("11222333000181");

// Company 73 issues service invoices 601 and 602 (ids 7301, 7302) to one client with two invoice
// addresses; 601 has one service item and one title, 602 two items and two titles.
const char *const kDados = R"SQL(
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj, cidade, cep, uf, inscricao_municipal, email_financeiro,
                             codigo_municipio_ibge)
VALUES (73, 'Frigorifico Servicos Ltda', '11222333000181', 'Porto Alegre', '90010-000', 'RS', '4455667', 'fin@frigo.example',
        '4314902');
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES (9301, 9301, 'PORTO ALEGRE', 'RS', 4314902);
INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('90010-000', 9301);
INSERT INTO erp_nfe.parametros (codigo_empresa, identificacao_ambiente_nfe) VALUES (73, 1);
INSERT INTO erp_ven.parametros (codigo_empresa, utiliza_nfe) VALUES (73, 1);
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, inscricao_municipal)
VALUES (7390, 7390, 'Cliente Servico SA', '99887766000155', '778899');
INSERT INTO erp_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) VALUES
  (7391, 7390, 'FA', 'a@cliente.example'), (7392, 7390, 'FA', 'b@cliente.example'), (7393, 7390, 'XX', 'nao@cliente.example');
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade, endereco, endereco_cobranca)
VALUES (7390, 'Cliente Servico SA', 7390, 'Rua do Cliente, 1', 'Caixa Postal 10');
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, especie, serie, nota_saida,
                                codigo_cliente, codigo_atividade_servico, observacoes_corpo, origem)
VALUES (7301, 73, 7301, 'NFS', '1', 601, 7390, '1401', 'Servico de desossa', 'M'),
       (7302, 73, 7302, 'NFS', '1', 602, 7390, '1401', NULL, 'M');
INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, sequencial_nota, tipo_documento, numero_documento,
                                 especie, serie, data_emissao, codigo_empresa, origem, nome_dest, id_entidade_dest,
                                 dest_documento, dest_logradouro, dest_numero, dest_bairro, dest_codigo_municipio,
                                 dest_municipio, dest_uf, dest_cep, dest_pais, valor_total)
VALUES (7301, 'D', 1, 7301, 1, 601, 'NFS', '1', DATE '2026-03-10', 73, 'A', 'Cliente Servico SA', 7390, '99887766000155',
        'Av. Brasil', '100', 'Centro', '4314902', 'PORTO ALEGRE', 'RS', '90020000', 'BRASIL', 800.00),
       (7302, 'D', 1, 7302, 1, 602, 'NFS', '1', DATE '2026-03-10', 73, 'A', 'Cliente Servico SA', 7390, '99887766000155',
        'Av. Brasil', '100', 'Centro', '4314902', 'PORTO ALEGRE', 'RS', '90020000', 'BRASIL', 300.00);
INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, descricao, quantidade,
                                       valor_unitario, valor_total, iss, inss, irrf, csll, base_calculo_pis,
                                       aliquota_percentual_pis, base_calculo_cofins, aliquota_percentual_cofins,
                                       codigo_natureza_operacao)
VALUES (73011, 7301, 'S', 'Desossa de dianteiro', 2, 400.00, 800.00, 5, 1, 1.5, 1, 800.00, 0.65, 800.00, 3, 5933),
       (73021, 7302, 'S', 'Armazenagem', 1, 100.00, 100.00, 2, 0, 0, 0, 100.00, 0.65, 100.00, 3, 5933),
       (73022, 7302, 'S', 'Congelamento', 1.125, 200.00, 200.00, 3, 0, 0, 0, 200.00, 0.65, 200.00, 3, 5933);
INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, data_vencimento, valor,
                                    sequencial_nota_saida)
VALUES (73011, 73, '601-1', DATE '2026-04-09', 800.00, 7301),
       (73021, 73, '602-1', DATE '2026-04-09', 150.00, 7302), (73022, 73, '602-2', DATE '2026-05-09', 150.00, 7302);
INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)
VALUES (73011, 7301), (73021, 7302), (73022, 7302);
)SQL";

class NFSeTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
        erp::net::DefinePermiteHttpSemTls(true);
        fake = std::make_unique<edoc::testing::FakeEDocService>(kCnpj);
        Local("BEGIN");  // undone by TearDown
        Local(QString::fromUtf8(kDados));
        Local(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_host = 'http://127.0.0.1', edoc_porta = '%1', "
                             "edoc_grupo = 'GRUPO-TESTE', edoc_usuario = 'usuario-teste', edoc_senha = 's3nha-teste', "
                             "edoc_delimitador = '|' WHERE codigo_empresa = 73")
                  .arg(fake->port()));
    }
    void TearDown() override
    {
        UiDataBaseTest::TearDown();
        fake.reset();
        erp::net::DefinePermiteHttpSemTls(false);
    }

    // Opens the console on the NFS-e of key list 10 (as the stand-alone invoices do) and runs
    // `driver` while it shows.
    void NoConsole(const QList<qint64> &notas, std::function<void(TF_eDoc &)> driver)
    {
        LimpaClausulaIn(10);
        for (qint64 n : notas)
            InsereClausulaIn(10, n);
        F_eDoc = CreateForm<TF_eDoc>(Application);
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            driver(f);
            f.Close();
        });
        F_eDoc->gerenciarNFSe(10);
        F_eDoc->Free();
    }

    // Ticks exactly the given invoices on the NFS-e grid.
    void Marca(TF_eDoc &f, const QList<qint64> &ids)
    {
        for (f.Q_NFSe->First(); !f.Q_NFSe->Eof(); f.Q_NFSe->Next()) {
            f.Q_NFSe->Edit();
            f.Q_NFSe->FieldByName(QStringLiteral("SEL"))
                ->SetAsInteger(ids.contains(f.Q_NFSe->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt()) ? 1 : 0);
            f.Q_NFSe->Post();
        }
    }

    QString Situacoes()
    {
        return Local("SELECT string_agg(numero_documento || situacao, ' ' ORDER BY numero_documento) FROM erp_nfe.nota_fiscal "
                     "WHERE codigo_empresa = 73").toString();
    }

    int Pedidos(const QString &caminho)
    {
        int n = 0;
        for (const auto &r : fake->http().requests())
            n += r.path.endsWith(caminho) ? 1 : 0;
        return n;
    }

    // The decoded text of the batch last posted.
    QString UltimoLote()
    {
        QString texto;
        for (const auto &r : fake->http().requests())
            if (r.path.endsWith(QLatin1String("/nfse/envia")))
                texto = QUrlQuery(QString::fromUtf8(r.body).replace(QLatin1Char('+'), QLatin1Char(' ')))
                            .queryItemValue(QStringLiteral("arquivo"), QUrl::FullyDecoded);
        return texto;
    }

    QTemporaryDir ajustes;
    std::unique_ptr<edoc::testing::FakeEDocService> fake;
};

QStringList Rps(qint64 id, const QString &cidade)
{
    edoc::TContextoNFSe c;
    c.cidade = cidade;
    edoc::TNFSe rps;
    rps.id_nota = id;
    edoc::TEscritorNFSe(c).gerarNFSe(rps);
    return rps.NFe;
}

}  // namespace

// The generic layout, written by hand from the tag fields: one RPS block with the print data,
// the e-mail lines inside it, and the text stored with the invoice.
TEST_F(NFSeTest, TheGenericRpsIsWrittenFieldByField)
{
    const QStringList esperado = {
        "INCLUIRRPS",
        "NUMERORPS=601",
        "SERIERPS=1",
        "DATAEMISSAO=2026-03-10",
        "TIPOTRIBUTACAO=6",
        "CODIGOCIDADEPRESTACAO=4314902",
        "RAZAOSOCIALTOMADOR=Cliente Servico SA",
        "ENDERECOTOMADOR=Av. Brasil",
        "NUMEROTOMADOR=100",
        "DESCRICAOCIDADETOMADOR=PORTO ALEGRE",
        "CODIGOCIDADETOMADOR=4314902",
        "UFTOMADOR=RS",
        "PAISTOMADOR=BRASIL",
        "CEPTOMADOR=90020000",
        "BAIRROTOMADOR=Centro",
        "CPFCNPJTOMADOR=99887766000155",
        "INSCRICAOMUNICIPALPRESTADOR=4455667",
        "RAZAOSOCIALPRESTADOR=Frigorifico Servicos Ltda",
        "CODIGOTRIBUTACAOMUNICIPIO=1401",
        "INSCRICAOMUNICIPALTOMADOR=778899",
        "VALORPIS=5.20",
        "VALORCOFINS=24.00",
        "VALORCSLL=8.00",
        "VALORIR=12.00",
        "VALORINSS=8.00",
        "QUANTIDADESERVICOS=2.00",
        "DISCRIMINACAOSERVICO=Desossa de dianteiro",
        "VALORUNITARIOSERVICO=400.00",
        "ALIQUOTAISS=5.00",
        "ISSRETIDO=2",
        "IDINTEGRACAO=7301",
        "DADOSIMPRESSAO=NumeroFatura=601-1|ValorTotalLiquido=800.00|DataVencimentoFatura=09/04/2026|PrestacaoServ=xxxxx"
        "|ValorExtenso=oitocentos reais|EndCobranca=Caixa Postal 10|Observacao=Servico de desossa",
        "EmailDestinatario=a@cliente.example;b@cliente.example",
        "Assunto=NOTA FISCAL DE SERVICO ELETRONICA : 601",
        "Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ",
        "SALVARRPS"};
    EXPECT_EQ(Rps(7301, QStringLiteral("Porto Alegre")).join(QLatin1Char('\n')).toStdString(),
              esperado.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(Local("SELECT arquivo_tx2 FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 7301").toString(),
              esperado.join(QStringLiteral("\r\n")));

    // Several titles: "Parcelado"; the test environment sends 555555 as the registration; an
    // invoice without titles sends a blank print data.
    Local("UPDATE erp_nfe.parametros SET identificacao_ambiente_nfe = 2 WHERE codigo_empresa = 73");
    const QString texto = Rps(7302, QStringLiteral("Porto Alegre")).join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("INSCRICAOMUNICIPALPRESTADOR=555555")));
    EXPECT_TRUE(texto.contains(QStringLiteral("|DataVencimentoFatura=Parcelado|")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ValorExtenso=trezentos reais")));
    Local("DELETE FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_nota_saida = 7302");
    EXPECT_TRUE(Rps(7302, QStringLiteral("Porto Alegre")).contains(QStringLiteral("DADOSIMPRESSAO=|Observacao=")));
}

// Birigui: no "padrao" line, its own fields, the title blocks only with two or more titles and one
// service block per item, the e-mail lines after them.
TEST_F(NFSeTest, TheBiriguiRpsHasItsOwnBlocks)
{
    Local("UPDATE erp_fis.empresa SET cidade = 'BIRIGUI' WHERE codigo_empresa = 73");
    const auto comandos = [](const QStringList &linhas) {
        QStringList r;
        for (const QString &l : linhas)
            if (!l.contains(QLatin1Char('=')))
                r << l;
        return r.join(QLatin1Char(' '));
    };
    const QStringList uma = Rps(7301, QStringLiteral("BIRIGUI"));
    EXPECT_EQ(comandos(uma), QStringLiteral("INCLUIRRPS SALVARRPS INCLUIRSERVICO SALVARSERVICO"));
    EXPECT_TRUE(uma.contains(QStringLiteral("NUMERORT=601")));
    EXPECT_TRUE(uma.contains(QStringLiteral("EMAILTOMADOR=fin@frigo.example")));
    EXPECT_TRUE(uma.contains(QStringLiteral("TPPESSOA=J")));
    EXPECT_FALSE(uma.join(QLatin1Char('\n')).contains(QStringLiteral("IMPOSTORETIDO")));
    EXPECT_EQ(uma.last(), QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica "));

    const QStringList duas = Rps(7302, QStringLiteral("BIRIGUI"));
    EXPECT_EQ(comandos(duas), QStringLiteral("INCLUIRRPS SALVARRPS INCLUIRFATURA SALVARFATURA INCLUIRFATURA SALVARFATURA "
                                             "INCLUIRSERVICO SALVARSERVICO INCLUIRSERVICO SALVARSERVICO"));
    const int fatura = int(duas.indexOf(QStringLiteral("INCLUIRFATURA")));
    EXPECT_EQ(duas.mid(fatura, 5), (QStringList{"INCLUIRFATURA", "NumFatura=602-1", "VencimentoFatura=09/04/2026",
                                                "ValorFatura=150.00", "SALVARFATURA"}));
    EXPECT_TRUE(duas.contains(QStringLiteral("DESCRICAO=Congelamento")));
    // Quantities keep their decimals beyond the second, and no more zeros than two.
    EXPECT_TRUE(duas.contains(QStringLiteral("QUANTIDADE=1.125")));
    EXPECT_TRUE(duas.contains(QStringLiteral("QUANTIDADE=1.00")));
}

// Send, e-mail and cancel against the local service, each state stored; the batch header of
// the generic layout.
TEST_F(NFSeTest, SendMailAndCancelStoreEachState)
{
    NoConsole({7301, 7302}, [&](TF_eDoc &f) {
        EXPECT_TRUE(f.TabSheetNFSe->TabVisible());
        EXPECT_EQ(f.Q_NFSe->RecordCount(), 2);
        EXPECT_LE(f.height(), 768);
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Situacoes(), QStringLiteral("601A 602A")) << f.textoLog().toStdString();
        EXPECT_EQ(Local("SELECT count(*) FROM erp_nfe.nota_fiscal WHERE codigo_empresa = 73 AND numero_protocolo IS NOT NULL "
                        "AND data_autorizacao IS NOT NULL AND usuario_transmissao IS NOT NULL").toInt(),
                  2);
        EXPECT_TRUE(UltimoLote().startsWith(QStringLiteral("formato=tx2\r\npadrao=TecnoNFSe\r\nnomecidade=Porto Alegre\r\n"
                                                           "INCLUIRRPS\r\n")));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("NFSe 602 adicionada ao lote."))) << f.textoLog().toStdString();
        EXPECT_FALSE(f.textoLog().contains(QStringLiteral("s3nha-teste")));

        // E-mail: one request per invoice address of the client, with the RPS's handle.
        fake->http().clearRequests();
        Marca(f, {7301});
        dialogs.expectMessage(QStringLiteral("Deseja reenviar o email da NFS-e?"), mrYes);
        click(QStringLiteral("btnReenvia"));
        EXPECT_EQ(Pedidos(QStringLiteral("/nfse/email")), 2) << f.textoLog().toStdString();
        QStringList tomadores;
        for (const auto &r : fake->http().requests())
            if (r.path.endsWith(QLatin1String("/nfse/email"))) {
                const QString corpo = QUrl::fromPercentEncoding(r.body);
                tomadores << corpo.section(QStringLiteral("EmailTomador="), 1).section(QStringLiteral("\r\n"), 0, 0);
                EXPECT_TRUE(corpo.contains(QStringLiteral("\r\nCNPJ=11222333000181\r\n")));
                EXPECT_FALSE(corpo.section(QStringLiteral("Handle="), 1).section(QStringLiteral("\r\n"), 0, 0).isEmpty());
            }
        EXPECT_EQ(tomadores, (QStringList{"a@cliente.example", "b@cliente.example"}));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("E-mail enviado para a@cliente.example! Nota: 601 ! Destinatário :"
                                                         "Cliente Servico SA")));

        // Cancelled at the service (by the integration id) and in the database: the current row.
        f.Q_NFSe->Locate(QStringLiteral("ID_NOTA_FISCAL"), 7301);
        dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), mrYes);
        dialogs.expectModal<TF_eDocCancelamento>([&](TF_eDocCancelamento &c) {
            c.MemoJustificativaCancelamento->SetText(QStringLiteral("Servico cobrado em duplicidade"));
            click(QStringLiteral("B_Sair"), &c);
        });
        click(QStringLiteral("btnCancela"));
        EXPECT_EQ(Situacoes(), QStringLiteral("601C 602A")) << f.textoLog().toStdString();
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Cancelamento de NFSe feito com sucesso!")));
        EXPECT_EQ(Local("SELECT situacao FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 7301").toString(), "C");
    });
}

// The service's answers: an RPS it already holds is read back by its number and series; a
// rejected RPS is discarded and back in typing; Resolve tries the integration id, then the RPS,
// and an NFS-e found by neither goes back to typing.
TEST_F(NFSeTest, AnswersAndTheTwoTryResolve)
{
    NoConsole({7301, 7302}, [&](TF_eDoc &f) {
        Marca(f, {7301});
        click(QStringLiteral("btnEnvia"));
        ASSERT_EQ(Situacoes(), QStringLiteral("601A 602D"));
        // 601 typed again (as after a failed recording) is answered "already exists": read back.
        Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'D' WHERE id_nota_fiscal = 7301");
        f.remarcarSelecaoNFe(f.Q_NFeSelecionada);
        Marca(f, {7301});
        fake->http().clearRequests();
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Situacoes(), QStringLiteral("601A 602D")) << f.textoLog().toStdString();
        bool porRps = false;
        for (const auto &r : fake->http().requests())
            porRps = porRps || r.query.contains(QStringLiteral("Filtro=cnpj=11222333000181+and+nrps=601+and+serie=1"));
        EXPECT_TRUE(porRps);

        // Rejected by the municipality: discarded at the service and back in typing.
        fake->servico().DefineDesfechoChave(QStringLiteral("7302"), edoc::local::TDesfecho::Rejeitada);
        Marca(f, {7302});
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Situacoes(), QStringLiteral("601A 602D")) << f.textoLog().toStdString();
        EXPECT_EQ(Pedidos(QStringLiteral("/nfse/descarta")), 1);

        // Resolve: 602 in processing and unknown to the service goes back to typing.
        Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'P' WHERE id_nota_fiscal = 7302");
        f.remarcarSelecaoNFe(f.Q_NFeSelecionada);
        Marca(f, {7302});
        click(QStringLiteral("btnResolve"));
        EXPECT_EQ(Situacoes(), QStringLiteral("601A 602D"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("  NFSe não localizada, envie-a novamente..."))) << f.textoLog().toStdString();

        // Resolve: 601 in processing, found by its RPS only (the service lost the integration id).
        Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'P' WHERE id_nota_fiscal = 7301");
        f.remarcarSelecaoNFe(f.Q_NFeSelecionada);
        Marca(f, {7301});
        fake->servico().EsqueceIntegracao(QStringLiteral("7301"));
        click(QStringLiteral("btnResolve"));
        EXPECT_EQ(Situacoes(), QStringLiteral("601A 602D")) << f.textoLog().toStdString();
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Consultando segunda tentativa......")));

        // Refusals before anything is sent: e-mail of a selection with one NFS-e not authorised.
        Marca(f, {7301, 7302});
        dialogs.expectMessage(QStringLiteral("Para a(s) NFSe(s) 602 selecionada(s) não é permitido envio de email! Somente é "
                                             "permitido enviar e-mail de NFSes Autorizadas ou Canceladas! "));
        click(QStringLiteral("btnReenvia"));
        Marca(f, {});
        dialogs.expectMessage(QStringLiteral("Atenção! Selecione uma NFS-e para prosseguir! "));
        click(QStringLiteral("btnReenvia"));
    });
}

// A discard the service cannot do (it does not know the RPS) leaves the invoice as it was and says
// why in red.
TEST_F(NFSeTest, AFailedDiscardLeavesTheInvoice)
{
    NoConsole({7302}, [&](TF_eDoc &f) {
        Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'P' WHERE id_nota_fiscal = 7302");
        edoc::TControleNFSe &nfse = edoc::TControleNFSe::De(f);
        edoc::TRetornoManager r;
        r.id_documento = 7302;
        r.situacao = QStringLiteral("D");
        EXPECT_THROW(
            {
                try {
                    nfse.tratarRetornoNFSe(r);
                } catch (const Exception &e) {
                    EXPECT_EQ(e.Message(), QStringLiteral("Problemas ao descartar NFse do Manager e-Doc!NFSe não encontrada no "
                                                          "Manager e-Doc! CNPJ 11222333000181Código Integração: 7302"));
                    throw;
                }
            },
            Exception);
        EXPECT_EQ(Situacoes(), QStringLiteral("601D 602P"));
    });
}

// Birigui: the send's answer is a handle; the key dialog writes the key into the service's record
// of that issuer's rejected RPS only, and the console resolves the RPS at the service.
TEST_F(NFSeTest, BiriguiKeyDialogAndResolve)
{
    Local("UPDATE erp_fis.empresa SET cidade = 'BIRIGUI' WHERE codigo_empresa = 73");
    QSqlDatabase servico = TestDatabase::instance().open(QStringLiteral("servico_nfse"));
    QSqlQuery(servico).exec(QStringLiteral("DELETE FROM edoc_nfse.tspdnfse"));
    ASSERT_TRUE(QSqlQuery(servico).exec(QStringLiteral(
        "INSERT INTO edoc_nfse.tspdnfse (handle, cnpj, idintegracao, nrps, serie, situacao) VALUES "
        "(1, '11222333000181', '7301', '601', '1', 'REJEITADA'), (2, '99000111000199', '9', '601', '1', 'REJEITADA'),"
        "(3, '11222333000181', '7399', '601', '2', 'REJEITADA')")));
    QSettings s(QStringLiteral("Brumalis"), QStringLiteral("ModFaturamento"));
    s.setValue(QStringLiteral("EdocNFSe/esquema"), QStringLiteral("edoc_nfse"));
    s.sync();
    NoConsole({7301}, [&](TF_eDoc &f) {
        dialogs.expectModal<TF_eDocSetaChaveNFSe>([&](TF_eDocSetaChaveNFSe &d) {
            EXPECT_EQ(d.edNFSe->Text(), QStringLiteral("601"));
            EXPECT_FALSE(d.edNFSe->isEnabled());
            d.edChave->SetText(QStringLiteral("abcd-xy"));
            dialogs.expectMessage(QStringLiteral("Informe a chave!"));
            click(QStringLiteral("B_OK"), &d);
            d.edChave->SetText(QStringLiteral("ABCD-XYZW"));
            dialogs.expectMessage(QStringLiteral("Ok, chave aplicada!"));
            click(QStringLiteral("B_OK"), &d);
        });
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Situacoes(), QStringLiteral("601A 602D")) << f.textoLog().toStdString();
        EXPECT_FALSE(UltimoLote().contains(QStringLiteral("padrao=")));
        EXPECT_EQ(Pedidos(QStringLiteral("/nfse/resolve")), 1);
        QString resolve;
        for (const auto &r : fake->http().requests())
            if (r.path.endsWith(QLatin1String("/nfse/resolve")))
                resolve = QString::fromUtf8(r.body);
        EXPECT_TRUE(resolve.startsWith(QStringLiteral("NomeCidade=BiriguiSP\r\nHandle="))) << resolve.toStdString();
    });
    QSqlQuery q(servico);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT handle, situacao, nnota, coalesce(nprotocolo, '-') FROM edoc_nfse.tspdnfse "
                                      "ORDER BY handle")));
    QStringList linhas;
    while (q.next())
        linhas << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                    q.value(3).toString().section(QLatin1Char('_'), 0, 0));
    EXPECT_EQ(linhas, (QStringList{"1 ENVIADA 601 ABCD-XYZW", "2 REJEITADA  -", "3 REJEITADA  -"}));
    QSqlQuery(servico).exec(QStringLiteral("DELETE FROM edoc_nfse.tspdnfse"));
}

// The stand-alone invoices' call opens the console on the NFS-e tab with the invoice.
TEST_F(NFSeTest, TheStandAloneInvoiceOpensTheNFSeTab)
{
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
        EXPECT_TRUE(f.TabSheetNFSe->TabVisible());
        EXPECT_FALSE(f.TabSheetNFe->TabVisible());
        ASSERT_EQ(f.Q_NFSe->RecordCount(), 1);
        EXPECT_EQ(f.Q_NFSe->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger(), 602);
        f.Close();
    });
    AbreConsoleDocumentos({7302}, true);
}

namespace {

// What the desktop was asked to open or print.
struct Lancador : erp::DocumentLauncher {
    QStringList abertos, impressos;
    bool Open(const QString &p) override { abertos << p; return true; }
    bool Print(const QString &p) override { impressos << p; return true; }
};

}  // namespace

// The DANFSE: the service prints an authorised NFS-e (or hands back its PDF, merged and
// printed or opened); a cancelled one with the company's stamp switch prints as the conference
// report; the others are named in the warning or shown in the conference report.
TEST_F(NFSeTest, TheDanfseIsRenderedByTheServiceAndTheOthersByTheConferenceReport)
{
    Lancador lancador;
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&lancador);
    Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'A', chave_acesso = 'NFSE-601/AB' WHERE id_nota_fiscal = 7301");
    NoConsole({7301, 7302}, [&](TF_eDoc &f) {
        Marca(f, {7301, 7302});
        fake->http().clearRequests();
        dialogs.expectMessage(QStringLiteral("Os Documentos 602 não serão impressos pois não se encontram Autorizados, "
                                             "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!"))
            .withType(mtWarning);
        click(QStringLiteral("btnImprime"));
        QList<QUrlQuery> impressoes;
        for (const auto &r : fake->http().requests())
            if (r.path.endsWith(QLatin1String("/nfse/imprime")))
                impressoes << QUrlQuery(QString(r.query).replace(QLatin1Char('+'), QStringLiteral("%20")));
        ASSERT_EQ(impressoes.size(), 1);
        const QList<std::pair<QString, QString>> esperado = {
            {"NomeCidade", "Porto Alegre"}, {"NumRPS", "601"}, {"SerieRPS", "1"}, {"ChaveNota", "NFSE-601/AB"},
            {"Impressora", ""}, {"ModoImpressao", "Impressora"}, {"quantidade", "1"}, {"Url", "0"}};
        QList<std::pair<QString, QString>> pedido;
        for (const auto &[nome, valor] : impressoes.first().queryItems(QUrl::FullyDecoded))
            pedido << std::pair{nome, valor};
        EXPECT_EQ(pedido, esperado);

        // A refusal of the service is an error in the log, not a printed document.
        fake->http().enqueue(erp::net::testing::FakeReply::text("OK|ImprimirUnidadeTributada=0"));
        fake->http().enqueue(erp::net::testing::FakeReply::text("EXCEPTION|EspdManNFSeException|Impressora indisponivel"));
        click(QStringLiteral("btnImprime"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Impressora indisponivel"))) << f.textoLog().toStdString();
        EXPECT_TRUE(f.btnImprime->Enabled());

        // PDF mode: the service's PDF downloaded under the invoice's number, merged and printed.
        Local("UPDATE erp_ven.parametros SET imprime_documento_pdf = 1 WHERE codigo_empresa = 73");
        dialogs.expectMessage(QStringLiteral("OS outros Documentos Selecionados foram impressos!"));
        click(QStringLiteral("btnImprime"));
        ASSERT_EQ(lancador.impressos.size(), 1) << f.textoLog().toStdString();
        EXPECT_TRUE(QFileInfo(lancador.impressos.first()).fileName().startsWith(QStringLiteral("Danfe")));
        QFile pdf(lancador.impressos.first());
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
        EXPECT_TRUE(QFile::exists(f.GetNomeDiretorioTemp() + QStringLiteral("601.pdf")));

        // Cancelled, with the stamp switch: the conference report is printed, the service not asked.
        Local("UPDATE erp_ven.parametros SET imprime_documento_pdf = 0, nfe_tarja_cancelada = 1 WHERE codigo_empresa = 73");
        Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'C' WHERE id_nota_fiscal = 7302");
        Marca(f, {7302});
        fake->http().clearRequests();
        dialogs.expectMessage(QStringLiteral("Documentos impressos na impressora padrão!")).withType(mtInformation);
        click(QStringLiteral("btnImprime"));
        ASSERT_EQ(lancador.impressos.size(), 2);
        EXPECT_TRUE(lancador.impressos.last().contains(QStringLiteral("DanfseCancelado")));
        EXPECT_EQ(Pedidos(QStringLiteral("/imprime")), 0);

        // Preview: the PDF of 601 opens and 602 (typed) shows in the conference report.
        Local("UPDATE erp_ven.parametros SET imprime_documento_pdf = 1, nfe_tarja_cancelada = 0 WHERE codigo_empresa = 73");
        Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'D' WHERE id_nota_fiscal = 7302");
        Marca(f, {7301, 7302});
        dialogs.expectModal<TF_Preview>([&](TF_Preview &p) {
            EXPECT_EQ(p.QuantidadePaginas(), 1);
            p.Close();
        });
        click(QStringLiteral("btnPreview"));
        EXPECT_EQ(lancador.abertos.size(), 1) << f.textoLog().toStdString();
        // The log names the download of the authorised one only, then the opening.
        const QString log = f.textoLog();
        EXPECT_TRUE(log.contains(QStringLiteral("Buscando documentos eletrônicos..."))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Realizando download da NFS-e 601 ..."))) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("Realizando download da NFS-e 602"))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."))) << log.toStdString();

        // A cancelled NFS-e without the stamp switch is not shown.
        Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'C' WHERE id_nota_fiscal = 7302");
        Marca(f, {7302});
        dialogs.expectMessage(QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"));
        click(QStringLiteral("btnPreview"));
        EXPECT_TRUE(f.btnImprime->Enabled());
    });
    erp::SetDocumentLauncher(anterior);
}

// The conference report's figures: withheld taxes per item rounded to the cent and summed, the
// highest ISS rate, the ISS value and the approximate taxes; the provider's lines.
TEST_F(NFSeTest, TheConferenceReportSumsTheWithheldTaxesOfTheServiceItems)
{
    Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'C' WHERE id_nota_fiscal = 7302");
    LimpaClausulaIn(5);
    InsereClausulaIn(5, qint64(7301));
    InsereClausulaIn(5, qint64(7302));
    const QList<edoc::TConferenciaNFSe> notas = edoc::TControleNFSe::LeConferenciaNFSe();
    ASSERT_EQ(notas.size(), 2);
    const edoc::TConferenciaNFSe &a = notas.at(0), &b = notas.at(1);
    EXPECT_EQ((QStringList{a.inss, a.irrf, a.csll, a.pis, a.cofins, a.aliquotaIss, a.iss, a.aproximadoTributos, a.total}),
              (QStringList{"8,00", "12,00", "8,00", "5,20", "24,00", "5%", "40,00", "140,72 (17,59%) Fonte IBPT", "800,00"}));
    EXPECT_EQ((QStringList{b.aliquotaIss, b.iss, b.pis, b.total}), (QStringList{"3%", "8,00", "1,95", "300,00"}));
    EXPECT_EQ(b.servicos.size(), 2);
    EXPECT_TRUE(a.prestador.contains(QStringLiteral("Incrição Municipal: 4455667")));
    EXPECT_TRUE(a.prestador.contains(QStringLiteral("CNPJ/CPF: 11.222.333/0001-81")));
    EXPECT_TRUE(a.prestador.contains(QStringLiteral("Código Atividade: 1401")));
    EXPECT_EQ(a.legenda.join(QLatin1Char(' ')), QStringLiteral("Documento para Conferência"));
    EXPECT_EQ(b.legenda.join(QLatin1Char(' ')), QStringLiteral("Documento   Cancelado"));
    EXPECT_FALSE(a.extenso.isEmpty());
}

// "Documentos" on the NFS-e tab runs the invoices' road for the service invoice under the cursor:
// it must be authorised (or in contingency), and its receivable titles are the ones the boletos
// come from.
TEST_F(NFSeTest, DocumentsOfTheSelectedServiceInvoices)
{
    NoConsole({7301, 7302}, [&](TF_eDoc &f) {
        ASSERT_TRUE(f.Q_NFSe->Locate(QStringLiteral("ID_NOTA_FISCAL"), 7301));
        dialogs.expectMessage(QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) 601 pois somente é "
                                             "permitido a impressão de Documentos de notas fiscais Autorizadas ou Emitidas em "
                                             "Contingência! "))
            .withType(mtWarning);
        click(QStringLiteral("btnDocumentos"));
        Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'A' WHERE id_nota_fiscal = 7301");
        Local("UPDATE erp_fin.titulo_receber SET data_baixa = DATE '2026-04-01' WHERE sequencial_titulo_receber = 73011");
        f.Q_NFSe->Close();
        f.Q_NFSe->Open();
        ASSERT_TRUE(f.Q_NFSe->Locate(QStringLiteral("ID_NOTA_FISCAL"), 7301));
        dialogs.expectMessage(QStringLiteral("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito "
                                             "direto no programa de Títulos a Receber."))
            .withType(mtWarning);
        click(QStringLiteral("btnDocumentos"));
    });
}

// "Exporta XML" on the NFS-e tab: one file per ticked invoice, named by its number, from the
// address the service answers for that invoice alone; an address off the service is refused.
TEST_F(NFSeTest, XmlExportAsksEachInvoiceAloneAndWritesItsOwnFile)
{
    QTemporaryDir destino;
    const QString pasta = destino.path();
    Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'A' WHERE id_nota_fiscal = 7301");
    NoConsole({7301, 7302}, [&](TF_eDoc &f) {
        // The ticked invoices are checked: 602 is still typed.
        Marca(f, {7301, 7302});
        dialogs.expectMessage(QStringLiteral("A(s) nota(s) 602 selecionada(s) não podem ser exportadas!"));
        click(QStringLiteral("btnExporta"));

        Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'C' WHERE id_nota_fiscal = 7302");
        fake->http().clearRequests();
        dialogs.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), mrYes);
        dialogs.expectFolder(pasta);
        click(QStringLiteral("btnExporta"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta)) << f.textoLog().toStdString();
        QStringList pedidos;
        for (const auto &r : fake->http().requests())
            if (r.path.endsWith(QLatin1String("/nfse/exportaxml")))
                pedidos << QUrl::fromPercentEncoding(QByteArray(r.body).replace('+', "%20"));
        ASSERT_EQ(pedidos.size(), 2);
        EXPECT_EQ(pedidos.first(), QStringLiteral("DtInicial=10/03/2026\r\nDtFinal=10/03/2026\r\nNInicial=601\r\nNFinal=601\r\n"
                                                  "Tipo=EMISSAO\r\nNomeCidade=Porto Alegre\r\nURL=1\r\nCNPJ=11222333000181"));
        EXPECT_TRUE(pedidos.last().contains(QStringLiteral("NInicial=602\r\nNFinal=602\r\n")));

        // The service answers an address elsewhere: the error box, nothing written.
        fake->http().enqueue(erp::net::testing::FakeReply::text("http://192.0.2.7/nfse.xml"));
        dialogs.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), mrYes);
        dialogs.expectFolder(pasta + QStringLiteral("/outra"));
        QDir(pasta).mkpath(QStringLiteral("outra"));
        dialogs.expectMessage(QStringLiteral("Problemas ao exportar XML!\rEndereço do XML fora do Manager eDoc: "
                                             "http://192.0.2.7/nfse.xml"));
        click(QStringLiteral("btnExporta"));
        EXPECT_TRUE(f.btnExporta->Enabled());
        // A file of the service that is not an XML document is not kept either.
        fake->http().enqueue(erp::net::testing::FakeReply::text(
            QStringLiteral("http://127.0.0.1:%1/arquivos/601.pdf").arg(fake->port()).toUtf8()));
        dialogs.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), mrYes);
        dialogs.expectFolder(pasta + QStringLiteral("/outra"));
        dialogs.expectMessage(QStringLiteral("Problemas ao exportar XML!\rO Manager eDoc não devolveu um XML."));
        click(QStringLiteral("btnExporta"));
    });
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), (QStringList{"601.xml", "602.xml"}));
    EXPECT_TRUE(QDir(pasta + QStringLiteral("/outra")).entryList(QDir::Files).isEmpty());
    QFile xml(pasta + QStringLiteral("/602.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xml.readAll().contains("arquivo=\"nfse-602.xml\""));
}
