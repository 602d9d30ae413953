// The CT-e TX2 text on the demo database: the demo CT-e of trip 8101 written in the 3.00 and 2.00
// layouts compared byte for byte with the expected documents, the batch header, the blocks that
// depend on the CT-e's type and layout, the checks before a send and the recipient e-mail line.
#include "DataBaseFixture.h"
#include "EsquemaTX2.h"
#include "U_CTe.h"
#include "U_TX2.h"

#include "Exceptions.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace edoc;

namespace {

QByteArray Esperado(const QString &nome)
{
    QFile f(QStringLiteral(ERP_EDOC_TEST_DATA "/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return f.readAll();
}

// The value of a field line, null when the field is not written.
QString Campo(const QStringList &linhas, const QString &nome)
{
    for (const QString &l : linhas)
        if (l.startsWith(nome + QLatin1Char('=')))
            return l.mid(nome.size() + 1);
    return QString();
}
bool Tem(const QStringList &linhas, const QString &nome) { return !Campo(linhas, nome).isNull(); }

// The lines between an opening line and its closing line, for every such block.
QList<QStringList> Blocos(const QStringList &linhas, const QString &abre, const QString &fecha)
{
    QList<QStringList> blocos;
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas.at(i) != abre)
            continue;
        QStringList b;
        for (++i; i < linhas.size() && linhas.at(i) != fecha; ++i)
            b << linhas.at(i);
        blocos << b;
    }
    return blocos;
}

class CTeTX2Test : public DataBaseTest {
protected:
    void SetUp() override
    {
        erp::test::carregaDemoUmaVez();
        DataBaseTest::SetUp();
        Local("BEGIN");  // every change of a test is undone when it ends
        // The carried NF-e of a fixed date, and the key that follows from it.
        Local("UPDATE erp_nfe.nota_fiscal SET data_emissao = '2026-03-10 08:00' WHERE id_nota_fiscal = 8006001");
        Local("UPDATE erp_nfe.nota_fiscal n SET chave_acesso = erp_nfe.chave_acesso_nfe('RS', n.data_emissao, '11222333000181', "
              "'55', n.serie, n.numero_documento, n.forma_emissao, n.senha_chave_acesso::bigint) WHERE id_nota_fiscal = 8006001");
        Local("UPDATE erp_fis.cte_documento d SET chave_acesso = n.chave_acesso FROM erp_nfe.nota_fiscal n "
              "WHERE n.id_nota_fiscal = 8006001 AND d.id_cte_documento = 8101");
    }

    // Every text written is judged by the schema, unless the case writes on purpose what the
    // layout has no place for (`esquema` false).
    TCTe Escreve(qint64 id = 8101, bool esquema = true, const QString &csrt = {})
    {
        TContextoCTe ctx;
        ctx.csrt = csrt;
        ctx.exibirLog = [this](const QString &t, const QColor &c) { log << (c == Qt::red ? QStringLiteral("R:") : QStringLiteral("B:")) + t; };
        TCTe cte;
        cte.id_cte = id;
        TEscritorCTe(ctx).gerarCTeTX2(cte);
        if (esquema)
            edoc::teste::ConfereEsquema(cte.CTe);
        return cte;
    }
    bool Valida(qint64 id = 8101)
    {
        TContextoCTe ctx;
        ctx.exibirLog = [this](const QString &t, const QColor &c) { log << (c == Qt::red ? QStringLiteral("R:") : QStringLiteral("B:")) + t; };
        return TEscritorCTe(ctx).validaTagsCTe(QStringLiteral("501"), id);
    }
    QStringList log;
};

}  // namespace

TEST_F(CTeTX2Test, DemoCTeIsWrittenAsTheExpectedDocumentInEachLayoutAndStored)
{
    struct Caso {
        const char *versao;
        const char *arquivo;
    };
    for (const Caso &c : {Caso{"3.00", "cte_3_00.tx2"}, Caso{"2.00", "cte_2_00.tx2"}}) {
        SCOPED_TRACE(c.arquivo);
        Local(QStringLiteral("UPDATE erp_fis.cte SET versao_modal = '%1' WHERE id_cte = 8101").arg(QLatin1String(c.versao)));
        const TCTe cte = Escreve(8101, QByteArray(c.versao) != "2.00");  // no schema of the 2.00 layout here
        const QByteArray texto = TextoTX2(cte.CTe).toUtf8();
        const QByteArray esperado = Esperado(QLatin1String(c.arquivo));
        EXPECT_EQ(texto, esperado);
        if (texto != esperado) {
            const QList<QByteArray> a = texto.split('\n'), b = esperado.split('\n');
            for (int i = 0; i < qMin(a.size(), b.size()); ++i)
                if (a[i] != b[i]) {
                    ADD_FAILURE() << "line " << i + 1 << ": got " << a[i].toStdString() << " expected " << b[i].toStdString();
                    break;
                }
        }
        EXPECT_EQ(cte.chave_acesso, QStringLiteral("43261211222333000181570010000005011000005016"));
        EXPECT_EQ(Local("SELECT arquivo_tx2 FROM erp_fis.cte WHERE id_cte = 8101").toString(), TextoTX2(cte.CTe));
    }
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
}

// The technical responsible's hash: only when the issuer sends it and a CSRT is installed; the
// CSRT's id padded to the layout's three digits.
TEST_F(CTeTX2Test, TechnicalResponsibleHashOnlyWithTheCSRT)
{
    const QString csrt = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    EXPECT_FALSE(Tem(Escreve(8101, true, csrt).CTe, QStringLiteral("HASHCSRT_476")));  // the issuer does not send it
    Local("UPDATE erp_nfe.parametros SET envia_hash_resp_tecnico = 1, id_csrt_resp_tecnico = '1' WHERE codigo_empresa = 1");
    for (const char *versao : {"3.00", "4.00"}) {
        SCOPED_TRACE(versao);
        Local(QStringLiteral("UPDATE erp_fis.cte SET versao_modal = '%1' WHERE id_cte = 8101").arg(QLatin1String(versao)));
        const TCTe cte = Escreve(8101, true, csrt);
        // The hash of the key 43261211222333000181570010000005011000005016 by the published rule.
        EXPECT_EQ(Campo(cte.CTe, QStringLiteral("IDCSRT_475")), "001");
        EXPECT_EQ(Campo(cte.CTe, QStringLiteral("HASHCSRT_476")), "Ay7Sfgm8gyfj/sRG1m0pNCFkwS0=");
    }
    log.clear();
    const TCTe sem = Escreve();
    EXPECT_FALSE(Tem(sem.CTe, QStringLiteral("IDCSRT_475")));
    EXPECT_FALSE(Tem(sem.CTe, QStringLiteral("HASHCSRT_476")));
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("R:Atenção! O emitente envia o hash do responsável técnico")));
    EXPECT_TRUE(log[0].endsWith(QStringLiteral("o CT-e vai sem idCSRT e hashCSRT."))) << log[0].toStdString();
}

// The demo CT-e 501 carries NF-e 1101 of load list 8006: the key it names is that invoice's.
class CTeDemoTest : public DataBaseTest {};
TEST_F(CTeDemoTest, TheCarriedInvoiceIsADemoInvoice)
{
    erp::test::carregaDemoUmaVez();
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fis.cte_documento d JOIN erp_nfe.nota_fiscal n "
                    "ON n.chave_acesso = d.chave_acesso AND n.numero_documento = 1101 WHERE d.id_cte = 8101")
                  .toInt(),
              1);
}

TEST_F(CTeTX2Test, BatchHeaderOnlyForTheLayoutsSentInBatches)
{
    QStringList lote;
    const qint64 n1 = gerarNumeroLoteCTe(lote, QStringLiteral("3.00"));
    EXPECT_EQ(lote, (QStringList{QStringLiteral("incluirenviCTe"), QStringLiteral("idLote=%1").arg(n1),
                                 QStringLiteral("versao=3.00"), QStringLiteral("salvarenviCTe")}));
    QStringList so400;
    const qint64 n2 = gerarNumeroLoteCTe(so400, QStringLiteral(" 4.00 "));
    EXPECT_TRUE(so400.isEmpty());
    EXPECT_GT(n2, n1);  // the number is taken in both cases
}

TEST_F(CTeTX2Test, Layout400KeepsTheObservationBlocksAndAddsTheTaxRegime)
{
    Local("UPDATE erp_fis.cte SET versao_modal = '4.00' WHERE id_cte = 8101");
    const QStringList l = Escreve().CTe;
    EXPECT_TRUE(l.contains(QStringLiteral("VERSAO_2=4.00")));
    EXPECT_TRUE(l.contains(QStringLiteral("CRT_1573=3")));
    EXPECT_TRUE(l.contains(QStringLiteral("INDIETOMA_1406=1")));
    EXPECT_TRUE(l.contains(QStringLiteral("DHEMI_13=2026-12-18T08:00:00-03:00")));
    EXPECT_FALSE(l.contains(QStringLiteral("incluirenviCTe")));
    EXPECT_EQ(Blocos(l, QStringLiteral("incluirObsCont"), QStringLiteral("salvarObsCont")).size(), 3);
    for (const char *nunca : {"incluirveic", "incluirmoto", "incluirseg", "incluirvalePed"})
        EXPECT_FALSE(l.contains(QLatin1String(nunca))) << nunca;
}

TEST_F(CTeTX2Test, CarriedDocumentsComplementsVehiclesAndEnvironmentChangeTheBlocks)
{
    // A paper invoice and an "other" document beside the NF-e; production environment.
    Local("INSERT INTO erp_fis.cte_documento (id_cte_documento, id_cte, modelo, serie, numero, data_emissao, valor_documento, "
          "valor_produtos, cfop) VALUES (8190, 8101, '1', '2', '77', '2026-12-17', 150.5, 150.5, '5102'), "
          "(8191, 8101, '99', NULL, 'DECL-9', '2026-12-16', 10, NULL, NULL)");
    Local("UPDATE erp_nfe.parametros SET identificacao_ambiente_nfe = 1 WHERE codigo_empresa = 1");
    // (The layout takes paper invoices, NF-e or other documents, one kind per CT-e: the mix is
    // written as the data says.)
    QStringList l = Escreve(8101, false).CTe;
    const QList<QStringList> nf = Blocos(l, QStringLiteral("incluirInfNF"), QStringLiteral("salvarInfNF"));
    ASSERT_EQ(nf.size(), 1);
    EXPECT_EQ(nf[0].mid(0, 4), (QStringList{QStringLiteral("MOD_605=01"), QStringLiteral("SERIE_132=2"),
                                            QStringLiteral("NDOC_133=77"), QStringLiteral("DEMI_134=2026-12-17")}));
    EXPECT_TRUE(nf[0].contains(QStringLiteral("VNF_140=150.50")));
    const QList<QStringList> nfe = Blocos(l, QStringLiteral("incluirInfNFe"), QStringLiteral("salvarInfNFe"));
    ASSERT_EQ(nfe.size(), 1);
    EXPECT_EQ(nfe[0], QStringList{QStringLiteral("CHAVE_156=43260311222333000181550010000011011100611011")});
    const QList<QStringList> outros = Blocos(l, QStringLiteral("incluirInfOutros"), QStringLiteral("salvarInfOutros"));
    ASSERT_EQ(outros.size(), 1);
    EXPECT_EQ(outros[0], (QStringList{QStringLiteral("TPDOC_159=99"), QStringLiteral("DESCOUTROS_160=Outros"),
                                      QStringLiteral("NDOC_161=DECL-9"), QStringLiteral("DEMI_162=2026-12-16"),
                                      QStringLiteral("VDOCFISC_163=10.00")}));
    EXPECT_TRUE(l.contains(QStringLiteral("XNOME_97=Frigorífico Demonstração Ltda")));
    EXPECT_TRUE(l.contains(QStringLiteral("TPAMB_17=1")));

    // A complement CT-e. The 2.00 layout: one block per complement with its key and components.
    // The published 3.00 schema takes one complemented key (infCteComp/chCTe), the 4.00 one up to
    // ten, each with its key only; neither has the 2.00 key field or the components' blocks. None
    // carries documents, components or cargo of its own.
    const QString k1 = QStringLiteral("43261111222333000181570010000004001000004001");
    const QString k2 = QStringLiteral("43261111222333000181570010000004021000004027");
    Local(QStringLiteral("UPDATE erp_fis.cte SET tipo_cte = 1, chave_cte_complementado = '%1' WHERE id_cte = 8101").arg(k1));
    Local(QStringLiteral("INSERT INTO erp_fis.cte_complemento (id_cte_complemento, id_cte, chave_cte_complementado) VALUES "
                         "(8101, 8101, '%1'), (8102, 8101, '%2')").arg(k1, k2));
    Local("INSERT INTO erp_fis.cte_complemento_componente (id_cte_complemento_componente, id_cte_complemento, "
          "id_cte_componente_transporte, valor) VALUES (8101, 8101, 8102, 12.3), (8102, 8101, 8101, 40)");
    struct Caso {
        const char *versao;
        QList<QStringList> blocos;
        bool componentes;
    };
    const QString c1 = QStringLiteral("CHCTE_1414=") + k1, c2 = QStringLiteral("CHCTE_1414=") + k2;
    for (const Caso &c : {Caso{"2.00", {{QStringLiteral("CHAVE_467=") + k1}, {QStringLiteral("CHAVE_467=") + k2}}, true},
                          Caso{"3.00", {{c1}}, false}, Caso{"4.00", {{c1}, {c2}}, false}}) {
        SCOPED_TRACE(c.versao);
        Local(QStringLiteral("UPDATE erp_fis.cte SET versao_modal = '%1' WHERE id_cte = 8101").arg(QLatin1String(c.versao)));
        // judged by the layout's schema; the 2.00 layout has none here, so its text is not checked
        l = Escreve(8101, QByteArray(c.versao) != "2.00").CTe;
        EXPECT_EQ(Blocos(l, QStringLiteral("incluirinfCTeComp"), QStringLiteral("salvarinfCTeComp")), c.blocos);
        const QList<QStringList> componentes = Blocos(l, QStringLiteral("incluircompComp"), QStringLiteral("salvarcompComp"));
        if (c.componentes) {
            EXPECT_EQ(componentes,
                      (QList<QStringList>{{QStringLiteral("XNOME_471=PEDAGIO"), QStringLiteral("VCOMP_472=12.30")},
                                          {QStringLiteral("XNOME_471=FRETE PESO - TRANSPORTE RODOVIARIO"),
                                           QStringLiteral("VCOMP_472=40.00")}}));
            // The components follow their complement, before the next complement block.
            EXPECT_LT(l.indexOf(QStringLiteral("incluircompComp")), l.lastIndexOf(QStringLiteral("incluirinfCTeComp")));
        } else {
            EXPECT_TRUE(componentes.isEmpty());
            EXPECT_EQ(l.filter(QRegularExpression(QStringLiteral("^CHAVE_467="))), QStringList());
            EXPECT_EQ(l.filter(QRegularExpression(QStringLiteral("^CHCTE_1414="))).size(), c.blocos.size())
                << "each complemented key once: " << l.join(QLatin1Char('\n')).toStdString();
        }
        for (const char *nunca : {"incluirInfNFe", "incluirInfNF", "incluirComp", "incluirinfQ"})
            EXPECT_FALSE(l.contains(QLatin1String(nunca))) << nunca;
    }
    // Twelve complements in 4.00: the first ten keys.
    Local("INSERT INTO erp_fis.cte_complemento (id_cte_complemento, id_cte, chave_cte_complementado) "
          "SELECT 8110 + g, 8101, '432611112223330001815700100000041' || lpad(g::text, 2, '0') || '100000410' FROM generate_series(1, 10) g");
    l = Escreve().CTe;
    const QList<QStringList> dez = Blocos(l, QStringLiteral("incluirinfCTeComp"), QStringLiteral("salvarinfCTeComp"));
    ASSERT_EQ(dez.size(), 10);
    EXPECT_EQ(dez.first(), QStringList{c1});
    EXPECT_EQ(dez.last(), QStringList{QStringLiteral("CHCTE_1414=43261111222333000181570010000004108100000410")});

    // Five vehicles: at most four blocks.
    Local("UPDATE erp_fis.cte SET tipo_cte = 0, versao_modal = '3.00' WHERE id_cte = 8101");
    Local("DELETE FROM erp_fis.cte_documento WHERE id_cte_documento IN (8190, 8191)");
    Local("INSERT INTO erp_fis.cte_veiculo (id_cte_veiculo, id_cte, placa, uf) SELECT 8110 + g, 8101, 'AAA000' || g, 'RS' "
          "FROM generate_series(1, 3) g");
    l = Escreve().CTe;
    const QStringList placas = l.filter(QStringLiteral("XCAMPO_89=PLACA"));
    EXPECT_EQ(placas.size(), 4);
}

TEST_F(CTeTX2Test, PreviousDocumentsOfTheTripOrderWithTheirIssuer)
{
    Local("INSERT INTO erp_fis.viagem_pedido_docanterior (id_viagem_pedido_docanterior, id_cte_viagem_pedido, chave_acesso) "
          "VALUES (8101, 8101, '43261245678912000155570010000000071000000070'), "
          "(8102, 8101, '43261245678912000155570010000000081000000086'), (8103, 8101, NULL)");
    // No role: the issuer is the entity whose CNPJ the key carries.
    QStringList l = Escreve().CTe;
    const int inicio = l.indexOf(QStringLiteral("incluiremiDocAnt"));
    ASSERT_GE(inicio, 0);
    EXPECT_EQ(l.mid(inicio, 13),
              (QStringList{QStringLiteral("incluiremiDocAnt"), QStringLiteral("CNPJ_284=45678912000155"),
                           QStringLiteral("IE_286=0960045678"), QStringLiteral("UF_287=RS"),
                           QStringLiteral("XNOME_288=Transportes Boa Viagem Ltda"), QStringLiteral("incluiridDocAntEle"),
                           QStringLiteral("CHCTE_1410=43261245678912000155570010000000071000000070"),
                           QStringLiteral("salvaridDocAntEle"), QStringLiteral("incluiridDocAntEle"),
                           QStringLiteral("CHCTE_1410=43261245678912000155570010000000081000000086"),
                           QStringLiteral("salvaridDocAntEle"), QStringLiteral("salvaremiDocAnt"),
                           QStringLiteral("incluirObsCont")}));
    // The addressee as the role of the trip order.
    Local("UPDATE erp_fis.cte_viagem_pedido SET emissor_doc_anterior_papel = 3 WHERE id_cte_viagem_pedido = 8101");
    l = Escreve().CTe;
    EXPECT_TRUE(l.contains(QStringLiteral("CNPJ_284=87654321000198")));
    // Multimodal service: the keys go to the multimodal block instead.
    Local("UPDATE erp_fis.cte SET tipo_servico = 4 WHERE id_cte = 8101");
    l = Escreve().CTe;
    EXPECT_FALSE(l.contains(QStringLiteral("incluiremiDocAnt")));
    EXPECT_EQ(Blocos(l, QStringLiteral("incluirinfCTeMultimodal"), QStringLiteral("salvarinfCTeMultimodal")).size(), 2);
}

TEST_F(CTeTX2Test, RecipientEmailLineFromTheTakersBillingAddresses)
{
    // The demo taker (the addressee) has two billing addresses.
    EXPECT_EQ(Escreve().CTe.last(), QStringLiteral("emaildestinatario=fiscal@mercadoserra.com.br,nfe@mercadoserra.com.br"));
    EXPECT_TRUE(log.isEmpty());
    // A taker without any billing row: the line alone, nothing logged.
    Local("UPDATE erp_fis.cte SET tomador_papel = 0 WHERE id_cte = 8101");
    Local("DELETE FROM erp_ven.entidade_email WHERE id_entidade = 8101");
    EXPECT_EQ(Escreve().CTe.last(), QStringLiteral("emaildestinatario="));
    EXPECT_TRUE(log.isEmpty());
    // A billing row with a blank address: nothing added, three red lines naming the entity.
    Local("INSERT INTO erp_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) VALUES (8190, 8101, 'FA', ' ')");
    EXPECT_EQ(Escreve().CTe.last(), QStringLiteral("emaildestinatario="));
    EXPECT_EQ(log, (QStringList{QStringLiteral("R:Email não enviado ao Remetente"),
                                QStringLiteral("R:Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\""),
                                QStringLiteral("R:Remetente: 8101 - Frigorífico Demonstração Ltda")}));
}

TEST_F(CTeTX2Test, ChecksBeforeSendingReportEveryFailure)
{
    EXPECT_TRUE(Valida());
    EXPECT_TRUE(log.isEmpty());

    // Vehicle data are checked in the layout that sends them.
    Local("UPDATE erp_fis.cte SET versao_modal = '2.00' WHERE id_cte = 8101");
    struct Caso {
        const char *ajuste;
        bool valido;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"capacidade_kg = 999999", true, nullptr},
        {"capacidade_kg = 1000000", false, ".O campo Capacidade (KG) do Veículo IKR2B31 ultrapassou 6 caracteres."},
        {"uf = 'sp'", true, nullptr},
        {"uf = 'XX'", false, ".O campo UF Placa do Veículo IKR2B31 está incorreto."},
        {"uf = NULL", true, nullptr},
        {"proprietario_uf = 'XY'", false, ".O campo UF do Proprietário do Veículo IKR2B31 está incorreto."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ajuste);
        Local("SAVEPOINT caso");
        log.clear();
        Local(QStringLiteral("UPDATE erp_fis.cte_veiculo SET %1 WHERE id_cte_veiculo = 8101").arg(QLatin1String(c.ajuste)));
        EXPECT_EQ(Valida(), c.valido);
        if (c.mensagem)
            EXPECT_EQ(log, (QStringList{QStringLiteral("R:"), QStringLiteral("R:ERRO TAG CTe 501") + QString::fromUtf8(c.mensagem)}));
        else
            EXPECT_TRUE(log.isEmpty());
        Local("ROLLBACK TO SAVEPOINT caso");
    }

    // ICMS: CST 20 without a reduction rate and without its base fails once per missing field.
    log.clear();
    Local("UPDATE erp_fis.cte SET icms_cst = '20', icms_aliquota_reducao = 0, icms_base_calculo = NULL WHERE id_cte = 8101");
    EXPECT_FALSE(Valida());
    EXPECT_EQ(log, (QStringList{QStringLiteral("R:"),
                                QStringLiteral("R:ERRO TAG CTe 501.O campo Alíquota Redução ICMS deverá ser preenchido."),
                                QStringLiteral("R:ERRO TAG CTe 501.O campo Base de Cálculo ICMS deverá ser preenchido.")}));
    // Under the Simples Nacional no ICMS group is written, so nothing is missing.
    log.clear();
    Local("UPDATE erp_fis.cte SET icms_simples_nacional = 1 WHERE id_cte = 8101");
    EXPECT_TRUE(Valida());

    // Without a vehicle: a black line, and the CT-e still passes.
    log.clear();
    Local("DELETE FROM erp_fis.cte_veiculo WHERE id_cte = 8101");
    EXPECT_TRUE(Valida());
    EXPECT_EQ(log, QStringList{QStringLiteral("B:ERRO CTE: 501. É necessário informar um veículo.")});
}

TEST_F(CTeTX2Test, StateCodesAcceptedByTheChecks)
{
    for (const char *uf : {"", "SP", "sp", "RO", "DF", "to", "MT"})
        EXPECT_TRUE(TEscritorCTe::ufValida(QLatin1String(uf))) << uf;
    // "PM" and "GR" appear in the list only across two codes.
    for (const char *uf : {"XX", "PM", "GR", "EX"})
        EXPECT_FALSE(TEscritorCTe::ufValida(QLatin1String(uf))) << uf;
}

TEST_F(CTeTX2Test, WithoutAccessKeyNothingIsWritten)
{
    Local("UPDATE erp_fis.cte SET chave_acesso = NULL, arquivo_tx2 = NULL WHERE id_cte = 8101");
    TCTe cte;
    cte.id_cte = 8101;
    try {
        TEscritorCTe().gerarCTeTX2(cte);
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    }
    EXPECT_TRUE(cte.CTe.isEmpty());
    EXPECT_TRUE(Local("SELECT arquivo_tx2 FROM erp_fis.cte WHERE id_cte = 8101").isNull());
}
