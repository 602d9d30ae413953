// The stand-alone invoice editor against the database: closing and reopening (with the
// divergence check), cancellation of an invoice whose NF-e another system transmitted, both
// all-or-nothing under a failure at every database write; the remaining save checks; the
// receivables of the "Títulos" tab and the tax lines.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Exceptions.h"
#include "Math.h"
#include "TField.h"
#include "TestDatabase.h"
#include "U_Nota_Avulsa.h"
#include "U_Nota_Avulsa_Detalhe.h"
#include "U_Nota_Avulsa_Detalhe_Container.h"
#include "U_Nota_Avulsa_Detalhe_Documentos_Referenciados.h"
#include "U_Nota_Avulsa_Detalhe_Item.h"
#include "U_Nota_Avulsa_Detalhe_Tributacao.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal2.h"
#include "UiDataBaseFixture.h"

#include <QLabel>

#include <functional>

using namespace erp::test;

namespace {

class NotaAvulsaDetalhe : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_saida, erp_mat.nota_entrada, erp_mat.nota_saida_divergencia, erp_mat.item_nota_servico, "
              "erp_mat.nota_saida_numeracao, erp_mat.numero_nfe, erp_ven.categoria_pedido, erp_ven.parametros, "
              "erp_fin.cliente, erp_ven.entidade, erp_fin.indice, erp_fis.empresa, erp.config_erp, erp_nfe.nota_fiscal, "
              "erp_fin.titulo_receber, erp_fin.relacionamento_titulo_receber, erp_fin.instrucao_titulo, "
              "erp_ven.condicao_pagamento, erp_ven.parcela_condicao, erp_fis.tributacao_saida, erp_mat.natureza_operacao, "
              "erp_fin.pdv, erp_ven.pedido, erp_pec.propriedade_rural, erp_fin.cep, erp_fin.cidade, "
              "erp_fin.historico_bloqueio_cliente CASCADE");
        Local("INSERT INTO erp.config_erp (moeda_nacional) VALUES (1)");
        Local("INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (1, 'REAL')");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade, codigo_pais) "
              "VALUES (1, 'Frigorífico', 'MT', 'FRIG', '55')");
        Local("INSERT INTO erp_ven.parametros (codigo_empresa, especie, serie, controla_numeracao_nota) VALUES (1, 'NF', '1', 0)");
        Local("INSERT INTO erp_ven.entidade (id_entidade, nome, ativa, cep) VALUES (10, 'Cliente', 1, '78000-000')");
        Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, id_entidade) VALUES (100, 'Cliente', 'MT', 10)");
        Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao) VALUES (5101, 'DE', 'Venda')");
        Local("INSERT INTO erp_ven.condicao_pagamento VALUES (7, '30/60', '30/60 dias', '30/60')");
        Local("INSERT INTO erp_ven.parcela_condicao VALUES (7, 1, 30), (7, 2, 60)");
        // 1 sale; 2 NF-e transmitted by another system; 3 forbids receivables; 4 coupon reference.
        Local("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, permite_nota_avulsa, ativa, "
              "nfe_transmitida_fora_sistema, obrigatorio_titulo_receber, cupom_fiscal_referenciado) VALUES "
              "(1, 'Venda', 'V', 1, 1, 0, 1, 0), (2, 'Fora', 'V', 1, 1, 1, 1, 0), (3, 'Sem títulos', 'V', 1, 1, 0, 2, 0), "
              "(4, 'Cupom', 'V', 1, 1, 0, 1, 1)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
        lista = CreateForm<TF_Nota_Avulsa>(Application);
        lista->DoCreate();
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }

    // A stored invoice of category `categoria`, with `itens` items of 100.00 (CFOP 5101, taxed at 12 %).
    void Nota(qint64 nota, int categoria, int itens, const char *situacao = nullptr)
    {
        Local(QStringLiteral("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, "
                             "serie, sequencial_categoria_pedido, codigo_cliente, data_emissao, data_saida, codigo_indice, "
                             "total_produtos, valor_total, frete, situacao, nota_manual, finalidade_emissao, uf, valor_ipi, "
                             "prorrogacao_vencimento) VALUES (%1, 'M', 1, %1, 'NF', '1', %2, 100, current_date, current_date, 1, "
                             "%3, %3, 10, %4, 0, '1', 'MT', 0, 0)")
                  .arg(nota).arg(categoria).arg(itens * 100)
                  .arg(situacao ? QStringLiteral("'%1'").arg(QString::fromLatin1(situacao)) : QStringLiteral("NULL")));
        for (int i = 1; i <= itens; ++i)
            Local(QStringLiteral("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, "
                                 "descricao, quantidade, valor_unitario, valor_total, codigo_natureza_operacao, "
                                 "codigo_situacao_tributaria, base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe) "
                                 "VALUES (%1, %2, 'Item %3', 1, 100, 100, 5101, '000', 100, 12, 12)")
                      .arg(nota * 10 + i).arg(nota).arg(i));
    }
    // The list on `nota`, and the editor driven by `passo` while it shows modally on that row.
    void NoEditor(qint64 nota, const std::function<void(TF_Nota_Avulsa_Detalhe &)> &passo)
    {
        lista->CkbEmitidas->SetChecked(true);
        lista->CkbCanceladas->SetChecked(true);
        if (!lista->Q_Nota_Saida.Active())
            lista->FormShow(lista);
        else
            lista->B_LocalizaClick(lista);
        ASSERT_TRUE(lista->Q_Nota_Saida.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota));
        dialogs.expectModal<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe &e) {
            passo(e);
            if (e.ModalResult() == mrNone)
                e.Close();
        });
        lista->Detalhe->AlteraRegistro(&lista->Q_Nota_Saida);
    }
    QString Situacao(qint64 nota)
    {
        return Local(QStringLiteral("SELECT coalesce(situacao, '-') FROM erp_mat.nota_saida WHERE sequencial_nota_saida = %1")
                         .arg(nota)).toString();
    }
    // Every row of the tables, as text, to compare a database before and after.
    QString Dump(const QStringList &tabelas)
    {
        QStringList r;
        for (const QString &t : tabelas)
            r << Local(QStringLiteral("SELECT '%1:' || coalesce(string_agg(x::text, '|' ORDER BY x::text), '') FROM %1 x").arg(t))
                     .toString();
        return r.join('\n');
    }
    // Fails the n-th write (statement) on any of `tabelas`; 0 switches it off.
    void FalhaNaEscrita(const QStringList &tabelas)
    {
        Local("CREATE OR REPLACE FUNCTION public.falha_no_passo() RETURNS trigger LANGUAGE plpgsql AS $$\n"
              "DECLARE n integer := coalesce(nullif(current_setting('teste.passo', true), ''), '0')::integer + 1;\n"
              "        alvo integer := coalesce(nullif(current_setting('teste.falha_em', true), ''), '0')::integer;\n"
              "BEGIN\n"
              "  PERFORM set_config('teste.passo', n::text, false);\n"
              "  IF n = alvo THEN RAISE EXCEPTION 'falha injetada no passo % (% em %)', n, TG_OP, TG_TABLE_NAME; END IF;\n"
              "  RETURN NULL;\n"
              "END $$");
        for (const QString &t : tabelas)
            Local(QStringLiteral("CREATE TRIGGER falha_no_passo BEFORE INSERT OR UPDATE OR DELETE ON %1 "
                                 "FOR EACH STATEMENT EXECUTE FUNCTION public.falha_no_passo()").arg(t));
        m_tabelasComFalha = tabelas;
    }
    void ArmaFalha(int n)
    {
        Local(QStringLiteral("SELECT set_config('teste.passo', '0', false), set_config('teste.falha_em', '%1', false)").arg(n));
    }
    void RetiraFalha()
    {
        ArmaFalha(0);
        for (const QString &t : m_tabelasComFalha)
            Local(QStringLiteral("DROP TRIGGER falha_no_passo ON %1").arg(t));
        m_tabelasComFalha.clear();
    }

    QPointer<TF_Nota_Avulsa> lista;
    QStringList m_tabelasComFalha;
};

// Opened from the list's "Altera", a closed invoice whose goods were transferred between orders
// keeps everything locked but its number, its observations and its transport (carrier, its
// lookup, plate, plate state, weights), and can be saved; without the transfer the closed invoice
// is locked whole; a printed one is only looked at, transfer or not.
TEST_F(NotaAvulsaDetalhe, NotaDeMercadoriaTransferidaSoMudaNumeroObservacaoETransporte)
{
    struct Caso {
        const char *nome;
        const char *situacao;
        bool transferida;
        bool transporte;  // the transport fields, the number and the observations writable
    };
    const Caso casos[] = {
        {"closed, goods transferred", "G", true, true},
        {"closed, no transfer", "G", false, false},
        {"printed, goods transferred", "I", true, false},
    };
    qint64 nota = 700;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++nota;
        Nota(nota, 1, 1, c.situacao);
        if (c.transferida)
            Local(QStringLiteral("INSERT INTO erp_mat.transferencia (id_transferencia, sequencial_nota_saida) VALUES (%1, %1)").arg(nota));
        lista->CkbEmitidas->SetChecked(true);
        lista->CkbCanceladas->SetChecked(true);
        if (!lista->Q_Nota_Saida.Active())
            lista->FormShow(lista);
        else
            lista->B_LocalizaClick(lista);
        ASSERT_TRUE(lista->Q_Nota_Saida.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota));
        EXPECT_EQ(lista->Q_Nota_Saida.FieldByName("TRANSFERENCIA")->AsInteger(), c.transferida ? 1 : 0);
        dialogs.expectModal<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe &e) {
            for (TDBEdit *campo : {e.DBEdit3, e.DBEdit11, e.DBEditPlaca, e.DBEditUFPlaca, e.DBEditPesoLiquido, e.DBEditPesoBruto})
                EXPECT_EQ(campo->Enabled() && !campo->ReadOnly(), c.transporte) << campo->Name().toStdString();
            EXPECT_EQ(e.DBMemoObs->Enabled() && !e.DBMemoObs->ReadOnly(), c.transporte);
            EXPECT_EQ(e.b_transportadora->Enabled(), c.transporte);
            EXPECT_TRUE(e.DBEdit1->ReadOnly() || !e.DBEdit1->Enabled()) << "the client stays locked";
            EXPECT_TRUE(e.B_Sair->Enabled());
            if (c.transporte) {
                EXPECT_TRUE(e.B_Grava->Enabled());
                e.Lista->Q_Nota_Saida.FieldByName("PLACA_VEICULO")->SetAsString("QRS5T67");
                click(QStringLiteral("B_Grava"), &e);
            }
            if (e.ModalResult() == mrNone)
                e.Close();
        });
        lista->B_AlteraClick(lista->B_Altera);
        EXPECT_FALSE(lista->Detalhe->SoTransporte);
        if (c.transporte) {
            EXPECT_EQ(Local(QStringLiteral("SELECT placa_veiculo FROM erp_mat.nota_saida WHERE sequencial_nota_saida = %1").arg(nota))
                          .toString(),
                      "QRS5T67");
        }
    }
}

TEST_F(NotaAvulsaDetalhe, FecharLevaAGOuIESemDivergenciaEFicaAbertaComElas)
{
    Local("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, sequencial_nota, tipo_documento, numero_documento, serie, "
          "codigo_empresa) VALUES (9002, 'D', 2, 1, 2, '1', 1)");
    struct Caso {
        const char *nome;
        qint64 nota;
        int categoria, itens;
        const char *situacao;      // stored after the click
        bool editorFechado;
        const char *divergencias;  // recorded, in order
    } casos[] = {
        {"venda com itens", 1, 1, 2, "G", true, ""},
        {"transmitida fora do sistema", 2, 2, 1, "I", true, ""},
        {"sem itens", 3, 1, 0, "-", false, "Nota fiscal sem itens."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Nota(c.nota, c.categoria, c.itens);
        bool fechado = true;
        NoEditor(c.nota, [&](TF_Nota_Avulsa_Detalhe &e) {
            EXPECT_EQ(e.b_conferir_nota->Caption(), "Fec&har");
            // A closed invoice is said closed; one kept open shows its divergences instead.
            if (c.editorFechado)
                dialogs.expectMessage(QStringLiteral("Nota fechada.")).withType(mtInformation);
            e.b_conferir_notaClick(e.b_conferir_nota);
            fechado = e.ModalResult() != mrNone;
            if (!fechado) {
                EXPECT_EQ(e.PageControl1->currentWidget(), e.tsDivergencias);
                EXPECT_EQ(e.Q_Divergencias.RecordCount(), 1);
                // The divergence's text shows whole.
                QCoreApplication::processEvents();
                EXPECT_GE(e.DBGrid4->columnWidth(0),
                          e.DBGrid4->fontMetrics().horizontalAdvance(QString::fromUtf8(c.divergencias)));
            }
        });
        EXPECT_EQ(fechado, c.editorFechado);
        EXPECT_EQ(Situacao(c.nota), c.situacao);
        EXPECT_EQ(Local(QStringLiteral("SELECT coalesce(string_agg(descricao, ';' ORDER BY id_divergencia), '') FROM "
                                       "erp_mat.nota_saida_divergencia WHERE sequencial_nota_saida = %1").arg(c.nota)).toString(),
                  c.divergencias);
    }
    // The outside document is marked authorised; the freight (10.00) is spread over the items.
    EXPECT_EQ(Local("SELECT situacao FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 9002").toString(), "A");
    EXPECT_EQ(Local("SELECT string_agg(valor_frete::text, ',' ORDER BY sequencial_item_nota_servico) FROM "
                    "erp_mat.item_nota_servico WHERE sequencial_nota_saida = 1").toString(), "5.00,5.00");
    // The list shows the divergent one as "D".
    lista->B_LocalizaClick(lista);
    ASSERT_TRUE(lista->Q_Nota_Saida.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 3));
    EXPECT_EQ(lista->Q_Nota_Saida.FieldByName("SITUACAO_NOTA")->AsString(), "D");
    // A closed invoice opens read-only with "&Reabrir"; reopening brings it back to "P".
    NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
        EXPECT_EQ(e.b_conferir_nota->Caption(), "&Reabrir");
        EXPECT_TRUE(e.DBEdit1->ReadOnly());
        e.b_conferir_notaClick(e.b_conferir_nota);
        EXPECT_EQ(e.b_conferir_nota->Caption(), "Fec&har");
    });
    EXPECT_EQ(Situacao(1), "-");
    lista->B_LocalizaClick(lista);
    ASSERT_TRUE(lista->Q_Nota_Saida.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 1));
    EXPECT_EQ(lista->Q_Nota_Saida.FieldByName("SITUACAO_NOTA")->AsString(), "P");
}

// An invoice whose NF-e is authorised, or was sent and awaits its answer, is not reopened: the
// authority holds (or may hold) it as it was sent. The message says why and what to do, and the
// invoice stays closed; a save of its editable fields is refused the same way. Under an NF-e in
// typing it reopens.
TEST_F(NotaAvulsaDetalhe, NotaComNFeAutorizadaOuEmProcessamentoNaoEhReabertaNemAlterada)
{
    const QString autorizada = QStringLiteral(
        "A NF-e %1 desta nota fiscal está autorizada: a nota não pode ser reaberta nem alterada. Para corrigi-la, cancele a "
        "NF-e primeiro ou emita uma carta de correção.");
    const QString processando = QStringLiteral(
        "A NF-e %1 desta nota fiscal está em processamento: a nota não pode ser reaberta nem alterada até que o \"Resolve\" "
        "do gerenciador eDoc registre a resposta da SEFAZ. Se ela for autorizada, cancele a NF-e primeiro ou emita uma carta "
        "de correção.");
    struct Caso {
        qint64 nota;
        const char *nfe;
        QString mensagem;  // empty: reopened
    };
    const Caso casos[] = {{1, "A", autorizada.arg(1)}, {2, "P", processando.arg(2)}, {3, "D", QString()}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nfe);
        Nota(c.nota, 1, 1, "G");
        Local(QStringLiteral("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, sequencial_nota, tipo_documento, "
                             "numero_documento, serie, codigo_empresa) VALUES (%1, '%2', %3, 1, %3, '1', 1)")
                  .arg(9000 + c.nota).arg(QLatin1String(c.nfe)).arg(c.nota));
        Local(QStringLiteral("UPDATE erp_mat.nota_saida SET id_nota_fiscal = %1 WHERE sequencial_nota_saida = %2")
                  .arg(9000 + c.nota).arg(c.nota));
        NoEditor(c.nota, [&](TF_Nota_Avulsa_Detalhe &e) {
            ASSERT_EQ(e.b_conferir_nota->Caption(), "&Reabrir");
            if (!c.mensagem.isEmpty())
                dialogs.expectMessage(c.mensagem);
            e.b_conferir_notaClick(e.b_conferir_nota);
            EXPECT_EQ(e.b_conferir_nota->Caption(), c.mensagem.isEmpty() ? "Fec&har" : "&Reabrir");
        });
        EXPECT_EQ(Situacao(c.nota), c.mensagem.isEmpty() ? "-" : "G");
    }
    // The fields a closed invoice keeps editable (its observations) are not saved under its
    // authorised NF-e either.
    NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
        e.Lista->Q_Nota_Saida.Edit();
        e.Lista->Q_Nota_Saida.FieldByName(QStringLiteral("OBSERVACOES"))->SetAsString(QStringLiteral("alterada"));
        dialogs.expectMessage(autorizada.arg(1));
        e.B_GravaClick(e.B_Grava);
        e.Lista->Q_Nota_Saida.Cancel();
    });
    EXPECT_EQ(Local("SELECT coalesce(observacoes, '-') FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1").toString(), "-");
}

// A company that issues NF-e: the closed invoice gets its electronic document in typing, with one
// item per line, for the console to send; its list row then reaches the console.
TEST_F(NotaAvulsaDetalhe, FecharNotaDeEmpresaComNFeGeraODocumentoEletronico)
{
    Local("UPDATE erp_ven.parametros SET utiliza_nfe = 1");
    Nota(1, 1, 2);
    NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
        dialogs.expectMessage(QStringLiteral("Nota fechada."));
        e.b_conferir_notaClick(e.b_conferir_nota);
    });
    EXPECT_EQ(Situacao(1), "G");
    EXPECT_EQ(Local("SELECT concat_ws('|', f.situacao, f.origem, f.sequencial_nota, f.numero_documento,"
                    " (SELECT count(*) FROM erp_nfe.item_nota i WHERE i.id_nota_fiscal = f.id_nota_fiscal))"
                    " FROM erp_mat.nota_saida n JOIN erp_nfe.nota_fiscal f ON f.id_nota_fiscal = n.id_nota_fiscal"
                    " WHERE n.sequencial_nota_saida = 1").toString(),
              QStringLiteral("D|A|1|%1|2").arg(Local("SELECT nota_saida FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1")
                                                   .toString()));
}

// Closing writes the divergences, the invoice, the outside document and the freight shares;
// reopening the invoice. A failure at each of those writes leaves every table as before.
TEST_F(NotaAvulsaDetalhe, FecharEReabrirSaoTudoOuNada)
{
    Local("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, sequencial_nota, tipo_documento, numero_documento, serie, "
          "codigo_empresa) VALUES (9001, 'D', 1, 1, 1, '1', 1)");
    Nota(1, 2, 2);
    Local("INSERT INTO erp_mat.nota_saida_divergencia (sequencial_nota_saida, descricao) VALUES (1, 'antiga')");
    const QStringList tabelas{"erp_mat.nota_saida", "erp_mat.nota_saida_divergencia", "erp_nfe.nota_fiscal",
                              "erp_mat.item_nota_servico"};
    FalhaNaEscrita(tabelas);
    for (const bool fechando : {true, false}) {
        SCOPED_TRACE(fechando ? "fechar" : "reabrir");
        const QString antes = Dump(tabelas);
        int passos = 0;
        for (int n = 1; n < 20; ++n) {
            SCOPED_TRACE(n);
            ArmaFalha(n);
            QString erro;
            NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
                // Said closed only when the closing got through.
                if (fechando)
                    dialogs.expectMessage(QStringLiteral("Nota fechada."));
                dialogs.clearShown();
                try {
                    e.b_conferir_notaClick(e.b_conferir_nota);
                } catch (const Exception &x) {
                    erro = x.Message();
                }
                if (!erro.isEmpty()) {
                    EXPECT_FALSE(dialogs.messages().contains(QStringLiteral("Nota fechada.")));
                    dialogs.forgetPending();
                }
                // A failed save of the typed values keeps them for the user to decide.
                if (!erro.isEmpty() && e.Lista->Q_Nota_Saida.UpdatesPending())
                    dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
            });
            if (erro.isEmpty()) {
                passos = n - 1;
                break;
            }
            EXPECT_TRUE(erro.contains(QStringLiteral("falha injetada no passo %1 ").arg(n))) << erro.toStdString();
            EXPECT_FALSE(database->InTransaction());
            EXPECT_EQ(Dump(tabelas), antes);
        }
        EXPECT_GE(passos, fechando ? 4 : 1);
        EXPECT_EQ(Situacao(1), fechando ? "I" : "-");
    }
    RetiraFalha();
}

TEST_F(NotaAvulsaDetalhe, CancelamentoDaNotaTransmitidaForaDoSistemaEhTudoOuNada)
{
    Local("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, sequencial_nota, tipo_documento, numero_documento, serie, "
          "codigo_empresa) VALUES (9001, 'A', 1, 1, 1, '1', 1)");
    Nota(1, 2, 1, "I");
    Local("UPDATE erp_mat.nota_saida SET id_nota_fiscal = 9001 WHERE sequencial_nota_saida = 1");
    Local("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, valor, "
          "sequencial_nota_saida, data_emissao, data_vencimento) VALUES (50, 1, 100, '1-1', 100, 1, current_date, current_date)");
    const QStringList tabelas{"erp_mat.nota_saida", "erp_nfe.nota_fiscal", "erp_fin.titulo_receber", "erp_ven.pedido"};
    FalhaNaEscrita(tabelas);
    const QString antes = Dump(tabelas);
    int passos = 0;
    for (int n = 1; n < 20; ++n) {
        SCOPED_TRACE(n);
        ArmaFalha(n);
        QString erro;
        NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
            EXPECT_TRUE(e.B_Cancela->isVisibleTo(&e));
            dialogs.expectMessage(QStringLiteral("Deseja Cancelar a Nota Fiscal?"), mrYes);
            try {
                e.B_CancelaClick(e.B_Cancela);
            } catch (const Exception &x) {
                erro = x.Message();
            }
        });
        if (erro.isEmpty()) {
            passos = n - 1;
            break;
        }
        EXPECT_TRUE(erro.contains(QStringLiteral("falha injetada no passo %1 ").arg(n))) << erro.toStdString();
        EXPECT_FALSE(database->InTransaction());
        EXPECT_EQ(Dump(tabelas), antes);
    }
    RetiraFalha();
    EXPECT_GE(passos, 4);
    EXPECT_EQ(Situacao(1), "C");
    EXPECT_EQ(Local("SELECT situacao || '/' || justificativa_cancelamento FROM erp_nfe.nota_fiscal").toString(),
              QStringLiteral("C/Erro na Digitação da Nota Fiscal"));
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 0);
    // An invoice of a category whose NF-e is sent by this system never shows the button.
    Nota(2, 1, 1, "I");
    NoEditor(2, [&](TF_Nota_Avulsa_Detalhe &e) { EXPECT_FALSE(e.B_Cancela->isVisibleTo(&e)); });
}

TEST_F(NotaAvulsaDetalhe, ChecagensRestantesDoGravar)
{
    Local("INSERT INTO erp_fin.pdv (sequencial_pdv, codigo_empresa, codigo_pdv, nome_pdv) VALUES (3, 1, 30, 'ECF 30')");
    Local("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, sequencial_romaneio) VALUES (700, 77, 1, 800)");
    Local("INSERT INTO erp_fin.cidade (id_cidade, descricao, uf) VALUES (1, 'Cuiabá', 'GO')");
    Local("INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('78000-000', 1)");
    Local("INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao) VALUES (5, 10, 'Fazenda')");
    Nota(1, 4, 1);
    Nota(2, 1, 1);
    lista->FormShow(lista);
    auto &q = lista->Q_Nota_Saida;
    auto F = [&](const char *n) { return q.FieldByName(QString::fromLatin1(n)); };
    auto edita = [&](qint64 nota, const std::function<void()> &muda) {
        q.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota);
        q.Edit();
        muda();
    };
    struct Recusa {
        const char *nome;
        qint64 nota;
        std::function<void()> muda;
        const char *mensagem;
        bool erro;  // raised as an error instead of a message box
    };
    const Recusa recusas[] = {
        {"sem ECF", 1, [] {}, "ATENÇÃO: É necessário informar o Equipamento ECF. Por favor verifique!", false},
        {"cupom zero", 1, [&] { F("SEQUENCIAL_PDV")->SetAsInteger(3); F("CODIGO_PDV")->SetAsInteger(30);
                                F("NUMERO_CUPOM_FISCAL")->SetAsInteger(0); },
         "ATENÇÃO: É necessário informar o Número do Cupom Fiscal. Por favor verifique!", true},
        {"cupom sem data", 1, [&] { F("SEQUENCIAL_PDV")->SetAsInteger(3); F("CODIGO_PDV")->SetAsInteger(30);
                                    F("NUMERO_CUPOM_FISCAL")->SetAsInteger(123); },
         "ATENÇÃO: É necessário informar a Data de Emissão do Cupom Fiscal. Por favor verifique!", false},
        {"pedido inexistente", 2, [&] { F("NUMERO_PEDIDO")->SetAsInteger(78); }, "Pedido inexistente!", false},
    };
    const QString antes = Local("SELECT string_agg(x::text, '|' ORDER BY x::text) FROM erp_mat.nota_saida x").toString();
    for (const Recusa &r : recusas) {
        SCOPED_TRACE(r.nome);
        edita(r.nota, r.muda);
        if (r.erro) {
            try {
                lista->Grava();
                ADD_FAILURE() << "gravou";
            } catch (const Exception &e) {
                EXPECT_EQ(e.Message(), QString::fromUtf8(r.mensagem));
            }
        } else {
            dialogs.expectMessage(QString::fromUtf8(r.mensagem), mrOk);
            EXPECT_THROW(lista->Grava(), EAbort);
        }
        q.Cancel();
        q.CancelUpdates();
    }
    EXPECT_EQ(Local("SELECT string_agg(x::text, '|' ORDER BY x::text) FROM erp_mat.nota_saida x").toString(), antes);

    // Accepted: the coupon; the condition's key, the order and its load list, the property's state.
    Local("UPDATE erp.config_erp SET calculo_faturamento = 'METODO_C'");
    edita(1, [&] {
        F("SEQUENCIAL_PDV")->SetAsInteger(3);
        F("CODIGO_PDV")->SetAsInteger(30);
        F("NUMERO_CUPOM_FISCAL")->SetAsInteger(123);
        F("DATA_EMISSAO_CUPOM_FISCAL")->SetAsDateTime(EncodeDate(2026, 12, 1));
    });
    lista->Grava();
    edita(2, [&] {
        F("CODIGO_CONDICAO_PAGAMENTO")->SetAsString(QStringLiteral("30/60"));
        F("NUMERO_PEDIDO")->SetAsInteger(77);
        F("ID_PROPRIEDADE_RURAL")->SetAsInteger(5);
    });
    lista->Grava();
    EXPECT_EQ(Local("SELECT sequencial_condicao_pagamento || '/' || sequencial_pedido || '/' || sequencial_romaneio || '/' || uf "
                    "FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 2").toString(), "7/700/800/GO");
    EXPECT_EQ(Local("SELECT numero_cupom_fiscal FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1").toInt(), 123);
    // Without an order number both links are cleared.
    edita(2, [&] { F("NUMERO_PEDIDO")->Clear(); });
    lista->Grava();
    EXPECT_EQ(Local("SELECT coalesce(sequencial_pedido::text, 'null') || coalesce(sequencial_romaneio::text, 'null') "
                    "FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 2").toString(), "nullnull");
}

// A changed total deletes the receivables (generated again later), unless one is settled or has
// an instruction typed by hand.
TEST_F(NotaAvulsaDetalhe, TotalAlteradoRefazOsTitulos)
{
    Nota(1, 1, 1);
    auto titulo = [&](int t, const char *baixa) {
        Local(QStringLiteral("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, "
                             "numero_titulo, valor, sequencial_nota_saida, data_emissao, data_vencimento, data_baixa) "
                             "VALUES (%1, 1, 100, '%1', 50, 1, current_date, current_date, %2)").arg(t).arg(QString::fromLatin1(baixa)));
        Local(QStringLiteral("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) "
                             "VALUES (%1, 1)").arg(t));
    };
    titulo(51, "NULL");
    titulo(52, "NULL");
    lista->FormShow(lista);
    auto &q = lista->Q_Nota_Saida;
    auto mudaTotal = [&](double total) {
        q.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 1);
        q.Edit();
        q.FieldByName("VALOR_TOTAL")->SetAsFloat(total);
    };
    auto recusa = [&](const char *mensagem) {
        mudaTotal(150);
        try {
            lista->Grava();
            ADD_FAILURE() << "gravou";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(mensagem));
        }
        q.Cancel();
        q.CancelUpdates();
        EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 2);
        EXPECT_EQ(Local("SELECT valor_total FROM erp_mat.nota_saida").toDouble(), 100);
    };
    Local("INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, origem) VALUES "
          "(1, 51, 'A'), (2, 52, 'M')");
    recusa("A Atualização do valor do Titulo não será permitida, pois existem instruções cadastras para este Título");
    Local("UPDATE erp_fin.titulo_receber SET data_baixa = current_date WHERE sequencial_titulo_receber = 52");
    recusa("A Atualização do valor do Titulo não será permitida, pois existem títulos Baixados para esta Nota");
    Local("UPDATE erp_fin.titulo_receber SET data_baixa = NULL");
    Local("DELETE FROM erp_fin.instrucao_titulo WHERE origem = 'M'");
    // The same total keeps them.
    mudaTotal(100);
    lista->Grava();
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 2);
    mudaTotal(150);
    lista->Grava();
    EXPECT_EQ(Local("SELECT (SELECT count(*) FROM erp_fin.titulo_receber) + (SELECT count(*) FROM erp_fin.instrucao_titulo) + "
                    "(SELECT count(*) FROM erp_fin.relacionamento_titulo_receber)").toInt(), 0);
}

TEST_F(NotaAvulsaDetalhe, AbaTitulosGeraOsTitulosEAvisaDiferencaDeTotal)
{
    Nota(1, 1, 1);
    Nota(2, 3, 1);
    Local("UPDATE erp_mat.nota_saida SET sequencial_condicao_pagamento = 7, valor_total = 100.01");
    NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
        EXPECT_TRUE(e.DBEdit1->Enabled());
        e.PageControl1->SetActivePage(e.tsTitulos);
        e.PageControl1Change(e.PageControl1);
        EXPECT_EQ(e.Q_Titulo_Receber.RecordCount(), 2);
        EXPECT_FALSE(e.DBEdit1->Enabled());  // the client is locked once there are titles
        // Totals equal to the cent: no warning; one cent apart: the warning.
        e.Total_Titulo();
        Local("UPDATE erp_fin.titulo_receber SET valor = valor - 0.01 WHERE numero_titulo = '1-2'");
        dialogs.expectMessage(QStringLiteral("AVISO: O valor total das duplicatas ( 100,00 ) não confere com o total da nota "
                                             "( 100,01 ) !"), mrOk);
        e.Total_Titulo();
        // A settled title is never deleted.
        Local("UPDATE erp_fin.titulo_receber SET data_baixa = current_date WHERE numero_titulo = '1-1'");
        e.AbreTitulos();
        ASSERT_TRUE(e.Q_Titulo_Receber.Locate(QStringLiteral("NUMERO_TITULO"), QStringLiteral("1-1")));
        dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrYes);
        dialogs.expectMessage(QStringLiteral("Não é permitido excluir um título que possui baixa."), mrOk);
        EXPECT_THROW(e.b_exclui_tituloClick(e.b_exclui_titulo), EAbort);
        ASSERT_TRUE(e.Q_Titulo_Receber.Locate(QStringLiteral("NUMERO_TITULO"), QStringLiteral("1-2")));
        dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrYes);
        dialogs.expectMessage(QStringLiteral("AVISO: O valor total das duplicatas ( 50,00 ) não confere"), mrOk);
        e.b_exclui_tituloClick(e.b_exclui_titulo);
    });
    EXPECT_EQ(Local("SELECT string_agg(t.numero_titulo || ':' || t.valor || ':' || t.sequencial_nota_saida, ',') FROM "
                    "erp_fin.titulo_receber t JOIN erp_fin.relacionamento_titulo_receber r USING (sequencial_titulo_receber)")
                  .toString(), "1-1:50.00:1");
    // A category that forbids receivables: nothing generated, no warning.
    NoEditor(2, [&](TF_Nota_Avulsa_Detalhe &e) {
        e.PageControl1->SetActivePage(e.tsTitulos);
        e.PageControl1Change(e.PageControl1);
        EXPECT_EQ(e.Q_Titulo_Receber.RecordCount(), 0);
        e.Total_Titulo();
    });
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.titulo_receber WHERE sequencial_nota_saida = 2").toInt(), 0);
}

TEST_F(NotaAvulsaDetalhe, FecharOEditorPerguntaPelosTitulosQueFaltam)
{
    Nota(1, 1, 1);
    Local("UPDATE erp_mat.nota_saida SET sequencial_condicao_pagamento = 7, id_especie_cobranca = 1");
    for (const TModalResult resposta : {mrNo, mrYes}) {
        NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &) {
            dialogs.expectMessage(QStringLiteral("Não existe título gerado para esta nota! Deseja gerar um título neste momento?"),
                                  resposta);
        });
        EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), resposta == mrYes ? 2 : 0);
    }
    // With titles, no question.
    NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &) {});
}

TEST_F(NotaAvulsaDetalhe, LinhasDeTributacaoGeradasSoComConfirmacaoSemNFe)
{
    Nota(1, 1, 2);
    NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
        dialogs.expectMessage(QStringLiteral("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"), mrNo);
        e.GerarTributacaoNota(1);
        EXPECT_EQ(e.Q_Tributacao.RecordCount(), 0);
        dialogs.expectMessage(QStringLiteral("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"), mrYes);
        e.GerarTributacaoNota(1);
        ASSERT_EQ(e.Q_Tributacao.RecordCount(), 1);
        EXPECT_EQ(e.Q_Tributacao.FieldByName("CODIGO_NOME_NATUREZA_OPERACAO")->AsString(), "5101 - Venda");
        EXPECT_EQ(e.Q_Tributacao.FieldByName("IMPOSTO_DEBITADO")->AsFloat(), 24.0);
        // Once lines exist they are regenerated silently.
        Local("UPDATE erp_mat.item_nota_servico SET valor_icms_nfe = 18, aliquota_icms_nfe = 18, icms = 18");
        e.GerarTributacaoNota(0);
        EXPECT_EQ(e.Q_Tributacao.FieldByName("IMPOSTO_DEBITADO")->AsFloat(), 36.0);
        // Deleting an item: totals and lines follow; the totals are stored with the invoice. The
        // invoice's freight of 10.00, charged on the NF-e, goes to the remaining line, whose ICMS
        // base it joins (LC 87/96 art. 13 §1º II b): 110.00 at 18 % = 19.80; the total 100 + 10.
        dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrYes);
        e.b_add_itemClick(e.b_exclui_item);
        EXPECT_DOUBLE_EQ(e.Q_Tributacao.FieldByName("IMPOSTO_DEBITADO")->AsFloat(), 19.8);
        EXPECT_EQ(e.Q_Item_Servico.RecordCount(), 1);
        dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrYes);
    });
    EXPECT_EQ(Local("SELECT total_produtos || '/' || valor_total FROM erp_mat.nota_saida").toString(), "100/110");
}

// A line typed in the item editor: its values through the line computation, the checks before it
// is stored, then the invoice's totals and tax lines.
TEST_F(NotaAvulsaDetalhe, ItemDigitadoRecalculaNotaETributacao)
{
    Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao) VALUES ('000', 'Tributada')");
    Local("INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao) VALUES ('50', 'Saída tributada')");
    Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao) VALUES (6101, 'FE', 'Venda')");
    Local("INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao) VALUES ('01', 'Básica') "
          "ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome) VALUES (99001, '99001', 'Miúdos')");
    Local("UPDATE erp_ven.parametros SET utiliza_nfe = 1");
    Nota(1, 1, 0);
    Local("UPDATE erp_mat.nota_saida SET total_produtos = 0, valor_total = 0");
    NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
        struct Caso {
            const char *nome;
            const char *situacao, *ipi;
            int cfop;
            double diferido;
            const char *mensagem;  // nullptr: stored
            char layout = 'N';     // the item editor's tax pages: 'N' normal, 'I' IVA, 'C' complement
            const char *cofins = "01";
        } casos[] = {
            {"diferido acima de 100", "000", "50", 5101, 101, "Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%."},
            {"situação do ICMS", "999", "50", 5101, 0, "Situação tributária do ICMS não informada ou inválida!"},
            {"o rubro do IVA", "999", "50", 5101, 0, "Rubro não informado ou inválido!", 'I'},
            {"situação do IPI", "000", "", 5101, 0, "Situação tributária do IPI não informada ou inválida!"},
            {"COFINS do complemento diferente do PIS", "000", "50", 5101, 0,
             "Situação Tributário da COFINS deve ser igual a Situação Tributária do PIS!", 'C', "02"},
            {"CFOP de fora do estado", "000", "50", 6101, 0,
             "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
            {"CFOP inexistente", "000", "50", 5999, 0, "Natureza de Operação inexistente !"},
            {"aceito", "000", "50", 5101, 0, nullptr},
        };
        dialogs.expectModal<TF_Nota_Avulsa_Detalhe_Item>([&](TF_Nota_Avulsa_Detalhe_Item &item) {
            auto F = [&](const char *n) { return e.Q_Item_Servico.FieldByName(QString::fromLatin1(n)); };
            for (const Caso &c : casos) {
                SCOPED_TRACE(c.nome);
                F("CODIGO_PRODUTO")->SetAsInteger(99001);
                item.old_produto = QStringLiteral("99001");
                F("SITUACAO_TRIBUTARIA_PIS")->SetAsString(QStringLiteral("01"));
                F("DESCRICAO")->SetAsString(QStringLiteral("Miúdos"));
                F("QUANTIDADE")->SetAsFloat(3);
                F("VALOR_UNITARIO")->SetAsFloat(10.125);
                F("ICMS")->SetAsFloat(12);
                F("IPI")->SetAsFloat(10);
                F("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QString::fromLatin1(c.situacao));
                F("SITUACAO_TRIBUTARIA_IPI")->SetAsString(QString::fromLatin1(c.ipi));
                F("CODIGO_NATUREZA_OPERACAO")->SetAsInteger(c.cfop);
                F("ICMS_DIFERIDO")->SetAsFloat(c.diferido);
                F("SITUACAO_TRIBUTARIA_COFINS")->SetAsString(QString::fromLatin1(c.cofins));
                item.tsImpostos->SetTabVisible(c.layout == 'N');
                item.tsIVA->SetTabVisible(c.layout == 'I');
                if (c.mensagem) {
                    dialogs.expectMessage(QString::fromUtf8(c.mensagem), mrOk);
                    click(QStringLiteral("B_Grava"), &item);
                    EXPECT_EQ(item.ModalResult(), mrNone);
                    EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_nota_servico").toInt(), 0);
                } else {
                    F("DESCONTO_PERCENTUAL")->SetAsFloat(10);
                    item.campoDesconto = QStringLiteral("PERC");
                    click(QStringLiteral("B_Grava"), &item);
                }
            }
        });
        e.b_add_itemClick(e.b_add_item);
        // 3 x 10.125 = 30.375 less 10 % (3.0375) = 27.3375; the invoice's freight of 10.00, charged
        // on the NF-e, all on this line. IPI 10 % on 30.375 + 10 - 3.0375 = 37.3375 (RIPI art. 190):
        // 3.73375; the recipient is no ICMS contributor, so the IPI joins the ICMS base (LC 87/96
        // art. 13 §2º): 27.3375 + 10 + 3.73375 = 41.07125, at 12 % 4.92855.
        EXPECT_EQ(Local("SELECT desconto_valor || '/' || valor_total || '/' || valor_frete || '/' || base_calculo_ipi || '/' "
                        "|| valor_ipi_nfe || '/' || base_calculo_icms || '/' || valor_icms_nfe FROM erp_mat.item_nota_servico")
                      .toString(),
                  "3.04/27.34/10.00/37.34/3.73/41.07/4.93");
        EXPECT_EQ(e.Q_Tributacao.RecordCount(), 2);  // ICMS and IPI of CFOP 5101
        // The invoice as the NF-e totals it: vProd 30.38 (to the cent, half to even) - vDesc 3.04 +
        // vFrete 10.00 + vIPI 3.73 (the line's IPI, not 10 % of the gross) = 41.07.
        EXPECT_DOUBLE_EQ(e.Lista->Q_Nota_Saida.FieldByName("VALOR_IPI")->AsFloat(), 3.73);
        EXPECT_DOUBLE_EQ(e.Lista->Q_Nota_Saida.FieldByName("VALOR_TOTAL")->AsFloat(), 41.07);
        EXPECT_FALSE(e.DBEdit17->Enabled());  // the category no longer changes
        dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrYes);
    });
    EXPECT_EQ(Local("SELECT total_produtos || '/' || valor_total FROM erp_mat.nota_saida").toString(), "30.38/41.07");
}

// The header stores no state of its own (only a rural property gives one): an item's CFOP is
// checked against the state the invoice goes to, its client's, or the stored one when there is
// one. The company is in MT: a client in MT takes 5101 (within the state, "DE"), a client in RS
// takes 6101 (another state, "FE"), and each refuses the other.
TEST_F(NotaAvulsaDetalhe, CfopDoItemSegueOEstadoDeDestinoDaNota)
{
    Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao) VALUES ('000', 'Tributada') ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao) VALUES ('50', 'Saída tributada') ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao) VALUES ('01', 'Básica') "
          "ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao) VALUES (6101, 'FE', 'Venda') ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome) VALUES (99001, '99001', 'Miúdos') ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_ven.entidade (id_entidade, nome, ativa) VALUES (11, 'Cliente Gaúcho', 1) ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, id_entidade) VALUES (101, 'Cliente Gaúcho', 'RS', 11) ON CONFLICT DO NOTHING");
    Local("UPDATE erp_ven.parametros SET utiliza_nfe = 1");
    struct Caso {
        const char *nome;
        int cliente;
        const char *uf;  // stored on the invoice; nullptr: none, as the header writes it
        int cfop;
        const char *mensagem;  // nullptr: stored
    } casos[] = {
        {"cliente do estado, CFOP de dentro", 100, nullptr, 5101, nullptr},
        {"cliente do estado, CFOP de fora", 100, nullptr, 6101,
         "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
        {"cliente de outro estado, CFOP de fora", 101, nullptr, 6101, nullptr},
        {"cliente de outro estado, CFOP de dentro", 101, nullptr, 5101,
         "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"},
        {"estado gravado da propriedade rural", 100, "GO", 6101, nullptr},
    };
    qint64 nota = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Nota(++nota, 1, 0);
        Local(QStringLiteral("UPDATE erp_mat.nota_saida SET codigo_cliente = %1, uf = %2, total_produtos = 0, valor_total = 0 "
                             "WHERE sequencial_nota_saida = %3")
                  .arg(c.cliente)
                  .arg(c.uf ? QStringLiteral("'%1'").arg(QLatin1String(c.uf)) : QStringLiteral("NULL"))
                  .arg(nota));
        NoEditor(nota, [&](TF_Nota_Avulsa_Detalhe &e) {
            dialogs.expectModal<TF_Nota_Avulsa_Detalhe_Item>([&](TF_Nota_Avulsa_Detalhe_Item &item) {
                auto F = [&](const char *n) { return e.Q_Item_Servico.FieldByName(QString::fromLatin1(n)); };
                F("CODIGO_PRODUTO")->SetAsInteger(99001);
                item.old_produto = QStringLiteral("99001");
                F("SITUACAO_TRIBUTARIA_PIS")->SetAsString(QStringLiteral("01"));
                F("DESCRICAO")->SetAsString(QStringLiteral("Miúdos"));
                F("QUANTIDADE")->SetAsFloat(1);
                F("VALOR_UNITARIO")->SetAsFloat(100);
                F("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QStringLiteral("000"));
                F("SITUACAO_TRIBUTARIA_IPI")->SetAsString(QStringLiteral("50"));
                F("CODIGO_NATUREZA_OPERACAO")->SetAsInteger(c.cfop);
                if (c.mensagem) {
                    dialogs.expectMessage(QString::fromUtf8(c.mensagem), mrOk);
                    click(QStringLiteral("B_Grava"), &item);
                    EXPECT_EQ(item.ModalResult(), mrNone);
                    dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
                    item.Close();
                } else {
                    click(QStringLiteral("B_Grava"), &item);
                }
            });
            e.b_add_itemClick(e.b_add_item);
            if (!c.mensagem)
                dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrYes);
        });
        EXPECT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp_mat.item_nota_servico WHERE sequencial_nota_saida = %1").arg(nota))
                      .toInt(),
                  c.mensagem ? 0 : 1);
    }
}

// A discount row of the invoice is spread onto its lines and counted once: 10 x 100.00 with a
// row of 100.00 is 900.00 of goods, the line's IPI 10 % on 900.00 = 90.00 and its ICMS base
// 900 + 90 = 990.00 (the recipient is no contributor); the invoice's discount 100.00 and its total
// 1000 - 100 + 90 = 990.00, on which the titles are then generated (NF-e rules 537 and 538: vDesc
// and vIPI are the sums of the items').
TEST_F(NotaAvulsaDetalhe, DescontoDaNotaRateadoContaUmaVez)
{
    Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao) VALUES ('000', 'Tributada') "
          "ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao) VALUES ('50', 'Saída tributada') "
          "ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao) VALUES ('01', 'Básica') "
          "ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome) VALUES (99001, '99001', 'Miúdos') "
          "ON CONFLICT DO NOTHING");
    Local("DELETE FROM erp_mat.nota_saida_desconto");
    Nota(1, 1, 0);
    Local("UPDATE erp_ven.parametros SET utiliza_nfe = 1");
    Local("UPDATE erp_mat.nota_saida SET total_produtos = 0, valor_total = 0, frete = 0");
    Local("INSERT INTO erp_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, percentual, valor) "
          "VALUES (1, 1, 'CO', 10, 100)");
    NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
        dialogs.expectModal<TF_Nota_Avulsa_Detalhe_Item>([&](TF_Nota_Avulsa_Detalhe_Item &item) {
            auto F = [&](const char *n) { return e.Q_Item_Servico.FieldByName(QString::fromLatin1(n)); };
            F("CODIGO_PRODUTO")->SetAsInteger(99001);
            item.old_produto = QStringLiteral("99001");
            F("SITUACAO_TRIBUTARIA_PIS")->SetAsString(QStringLiteral("01"));
            F("DESCRICAO")->SetAsString(QStringLiteral("Miúdos"));
            F("QUANTIDADE")->SetAsFloat(10);
            F("VALOR_UNITARIO")->SetAsFloat(100);
            F("ICMS")->SetAsFloat(12);
            F("IPI")->SetAsFloat(10);
            F("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QStringLiteral("000"));
            F("SITUACAO_TRIBUTARIA_IPI")->SetAsString(QStringLiteral("50"));
            F("CODIGO_NATUREZA_OPERACAO")->SetAsInteger(5101);
            click(QStringLiteral("B_Grava"), &item);
        });
        e.b_add_itemClick(e.b_add_item);
        EXPECT_EQ(Local("SELECT desconto_valor || '/' || valor_total || '/' || base_calculo_ipi || '/' || valor_ipi_nfe || '/' "
                        "|| base_calculo_icms || '/' || valor_icms_nfe FROM erp_mat.item_nota_servico").toString(),
                  "100.00/900.00/900.00/90.00/990.00/118.80");
        auto N = [&](const char *n) { return e.Lista->Q_Nota_Saida.FieldByName(QString::fromLatin1(n))->AsFloat(); };
        EXPECT_DOUBLE_EQ(N("DESCONTO_VALOR"), 100);
        EXPECT_DOUBLE_EQ(N("VALOR_IPI"), 90);
        EXPECT_DOUBLE_EQ(N("VALOR_TOTAL"), 990);
        dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrYes);
    });
    EXPECT_EQ(Local("SELECT total_produtos || '/' || desconto_valor || '/' || valor_total FROM erp_mat.nota_saida").toString(),
              "1000/100/990");
}

// What the invoice charges the buyer is the revenue PIS and COFINS fall on (Leis 10.637/2002 and
// 10.833/2003 art. 1º; DL 1.598/77 art. 12; Solução de Consulta Cosit 130/2018): 10 x 100.00 with
// the invoice's expenses of 50.00 and its freight of 30.00 charged on the NF-e, all on this line,
// give bases of 1,080.00; PIS 1.65 % = 17.82, COFINS 7.6 % = 82.08. The NF-e built from the invoice
// carries them.
TEST_F(NotaAvulsaDetalhe, FreteEDespesasCobradosNaBasePisCofinsDoItemEDaNFe)
{
    Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao) VALUES ('000', 'Tributada') "
          "ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao) VALUES ('50', 'Saída tributada') "
          "ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao) VALUES ('01', 'Básica') "
          "ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome) VALUES (99001, '99001', 'Miúdos') "
          "ON CONFLICT DO NOTHING");
    Local("DELETE FROM erp_mat.nota_saida_desconto");
    Nota(1, 1, 0);
    Local("UPDATE erp_ven.parametros SET utiliza_nfe = 1");
    Local("UPDATE erp_mat.nota_saida SET total_produtos = 0, valor_total = 0, frete = 30, despesas_acessorias = 50");
    struct Caso {
        const char *nome;
        const char *desconto;  // the invoice's discount row: percentage, value; empty for none
        const char *item;      // freight/expenses/discount/PIS base/PIS/COFINS base/COFINS of the line
        const char *nfe;       // CST/base/value of PIS and COFINS on the NF-e
    } casos[] = {
        {"frete e despesas", "", "30.00/50.00/0.00/1080.00/17.82/1080.00/82.08", "01/1080.00/17.82/01/1080.00/82.08"},
        // The invoice's discount of 10 % (100.00) on its first line: the line's net 900.00 takes the
        // whole expenses, 50.00, with the freight 30.00: 980.00; PIS 16.17, COFINS 74.48.
        {"com desconto da nota", "10, 100", "30.00/50.00/100.00/980.00/16.17/980.00/74.48", "01/980.00/16.17/01/980.00/74.48"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("DELETE FROM erp_mat.item_nota_servico");
        Local("DELETE FROM erp_nfe.item_nota");
        Local("DELETE FROM erp_nfe.nota_fiscal");
        Local("UPDATE erp_mat.nota_saida SET total_produtos = 0, valor_total = 0, situacao = NULL, id_nota_fiscal = NULL");
        Local("DELETE FROM erp_mat.nota_saida_desconto");
        if (*c.desconto)
            Local(QStringLiteral("INSERT INTO erp_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, "
                                 "percentual, valor) VALUES (1, 1, 'CO', %1)").arg(QLatin1String(c.desconto)));
        NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
            dialogs.expectModal<TF_Nota_Avulsa_Detalhe_Item>([&](TF_Nota_Avulsa_Detalhe_Item &item) {
                auto F = [&](const char *n) { return e.Q_Item_Servico.FieldByName(QString::fromLatin1(n)); };
                F("CODIGO_PRODUTO")->SetAsInteger(99001);
                item.old_produto = QStringLiteral("99001");
                F("DESCRICAO")->SetAsString(QStringLiteral("Miúdos"));
                F("QUANTIDADE")->SetAsFloat(10);
                F("VALOR_UNITARIO")->SetAsFloat(100);
                F("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QStringLiteral("000"));
                F("SITUACAO_TRIBUTARIA_IPI")->SetAsString(QStringLiteral("50"));
                F("SITUACAO_TRIBUTARIA_PIS")->SetAsString(QStringLiteral("01"));
                F("SITUACAO_TRIBUTARIA_COFINS")->SetAsString(QStringLiteral("01"));
                F("ALIQUOTA_PERCENTUAL_PIS")->SetAsFloat(1.65);
                F("ALIQUOTA_PERCENTUAL_COFINS")->SetAsFloat(7.6);
                F("CODIGO_NATUREZA_OPERACAO")->SetAsInteger(5101);
                click(QStringLiteral("B_Grava"), &item);
            });
            e.b_add_itemClick(e.b_add_item);
            EXPECT_EQ(Local("SELECT concat_ws('/', valor_frete, despesas_acessorias, desconto_valor, base_calculo_pis, valor_pis_nfe, "
                            "base_calculo_cofins, valor_cofins_nfe) FROM erp_mat.item_nota_servico").toString(),
                      c.item);
            dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrYes);
        });
        NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
            dialogs.expectMessage(QStringLiteral("Nota fechada."));
            e.b_conferir_notaClick(e.b_conferir_nota);
        });
        EXPECT_EQ(Local("SELECT concat_ws('/', i.cst_pis, i.base_pis, i.valor_pis, i.cst_cofins, i.base_cofins, i.valor_cofins) "
                        "FROM erp_mat.nota_saida n JOIN erp_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal "
                        "WHERE n.sequencial_nota_saida = 1").toString(),
                  c.nfe);
    }
}

// Tax lines typed by hand: the generated ones of a company with NF-e stay read-only; a typed line
// must have a CFOP of the invoice's destination and a tax of the company's country that the
// generation does not own.
TEST_F(NotaAvulsaDetalhe, LinhaDeTributacaoDigitada)
{
    Local("INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao) VALUES (11, 'FCP'), (20, 'Taxa Sanitária'), (21, 'Outra')");
    Local("INSERT INTO erp_fis.pais_tipo_imposto (codigo_pais, tipo_imposto) VALUES ('55', 11), ('55', 20)");
    Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao) VALUES (6101, 'FE', 'Venda')");
    Local("UPDATE erp_ven.parametros SET utiliza_nfe = 1");
    Nota(1, 1, 1);
    Local("SELECT erp_fis.pkg_tributacao_saida__gera_tributacao_nota_avulsa(1)");
    NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
        ASSERT_EQ(e.Q_Tributacao.RecordCount(), 1);
        EXPECT_FALSE(e.B_Modifica_Trib->Enabled());
        EXPECT_FALSE(e.B_Exclui_Trib->Enabled());
        struct Caso {
            const char *nome;
            int cfop, tipo;
            const char *mensagem;
        } casos[] = {
            {"CFOP de fora do estado", 6101, 20, "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
            {"imposto da geração", 5101, 11, "Tipo imposto inválido, não é permitido cadastrar manualmente o imposto informado!"},
            {"imposto de outro país", 5101, 21, "Tipo imposto inválido !"},
        };
        dialogs.expectModal<TF_Nota_Avulsa_Detalhe_Tributacao>([&](TF_Nota_Avulsa_Detalhe_Tributacao &d) {
            auto F = [&](const char *n) { return e.Q_Tributacao.FieldByName(QString::fromLatin1(n)); };
            for (const Caso &c : casos) {
                SCOPED_TRACE(c.nome);
                F("CODIGO_NATUREZA_OPERACAO")->SetAsInteger(c.cfop);
                F("CODIGO_TIPO_IMPOSTO")->SetAsInteger(c.tipo);
                dialogs.expectMessage(QString::fromUtf8(c.mensagem), mrOk);
                click(QStringLiteral("B_Grava"), &d);
                EXPECT_EQ(d.ModalResult(), mrNone);
            }
            // Exempt amounts carry no rate or tax; substitution is for ICMS only.
            F("CODIGO_TIPO_IMPOSTO")->SetAsInteger(20);
            F("ALIQUOTA")->SetAsFloat(5);
            F("IMPOSTO_DEBITADO")->SetAsFloat(3);
            F("CODIGO_TIPO_TRIBUTACAO")->SetAsInteger(2);
            d.HabilitaDesabilita();
            EXPECT_EQ(F("ALIQUOTA")->AsFloat(), 0.0);
            EXPECT_EQ(F("IMPOSTO_DEBITADO")->AsFloat(), 0.0);
            F("CODIGO_TIPO_TRIBUTACAO")->SetAsInteger(5);
            d.HabilitaDesabilita();
            EXPECT_EQ(F("CODIGO_TIPO_TRIBUTACAO")->AsInteger(), 1);
            // Taxed: base 1000.00 at 17 % gives 170.00.
            F("BASE_CALCULO")->SetAsFloat(1000);
            F("ALIQUOTA")->SetAsFloat(17);
            d.DBEdit5Exit(d.DBEdit5);
            EXPECT_EQ(F("IMPOSTO_DEBITADO")->AsFloat(), 170.0);
            click(QStringLiteral("B_Grava"), &d);
        });
        e.B_Adiciona_TribClick(e.B_Adiciona_Trib);
        EXPECT_EQ(e.Q_Tributacao.RecordCount(), 2);
        ASSERT_TRUE(e.Q_Tributacao.Locate(QStringLiteral("CODIGO_TIPO_IMPOSTO"), 20));
        EXPECT_TRUE(e.B_Exclui_Trib->Enabled());
    });
    EXPECT_EQ(Local("SELECT base_calculo || '/' || aliquota || '/' || imposto_debitado || '/' || coalesce(origem, '-') "
                    "FROM erp_fis.tributacao_saida WHERE tipo_imposto = 20").toString(), "1000.00/17/170.00/-");
    // Regenerating keeps the typed line.
    Local("SELECT erp_fis.pkg_tributacao_saida__gera_tributacao_nota_avulsa(1)");
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fis.tributacao_saida").toInt(), 2);
}

TEST_F(NotaAvulsaDetalhe, ContainerExigeOsNumeroETipo)
{
    Nota(1, 1, 1);
    NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
        dialogs.expectModal<TF_Nota_Avulsa_Detalhe_Container>([&](TF_Nota_Avulsa_Detalhe_Container &c) {
            auto F = [&](const char *n) { return e.Q_Container.FieldByName(QString::fromLatin1(n)); };
            F("NUMERO_OS")->SetAsString(QStringLiteral("   "));
            dialogs.expectMessage(QStringLiteral("O Número OS deve ser informado!"), mrOk);
            click(QStringLiteral("B_Grava"), &c);
            F("NUMERO_OS")->SetAsString(QStringLiteral("OS-1"));
            dialogs.expectMessage(QStringLiteral("O Número Container deve ser informado!"), mrOk);
            click(QStringLiteral("B_Grava"), &c);
            F("NUMERO_CONTAINER")->SetAsString(QStringLiteral("MSKU1234565"));
            dialogs.expectMessage(QStringLiteral("O Tipo Container deve ser informado!"), mrOk);
            click(QStringLiteral("B_Grava"), &c);
            F("TIPO_CONTAINER")->SetAsString(QStringLiteral("40RH"));
            click(QStringLiteral("B_Grava"), &c);
        });
        e.b_AddContainerClick(e.b_AddContainer);
        EXPECT_TRUE(e.b_ModificaContainer->Enabled());
    });
    EXPECT_EQ(Local("SELECT numero_os || '/' || numero_container || '/' || tipo_container FROM erp_mat.nota_saida_ordem_servico")
                  .toString(), "OS-1/MSKU1234565/40RH");
}

// Referenced documents: own electronic documents of the client's entity (never one already
// referenced, nor the invoice itself, nor of the other direction), or another issuer's key with 44
// digits and a valid check digit.
TEST_F(NotaAvulsaDetalhe, DocumentosReferenciados)
{
    Local("UPDATE erp_ven.entidade SET codigo_entidade = 10");
    Local("UPDATE erp_ven.categoria_pedido SET informar_ref_nfe = 1 WHERE sequencial_categoria_pedido = 1");
    Nota(1, 1, 1);
    Local("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, tipo_documento, numero_documento, serie, especie, "
          "data_emissao, id_entidade_dest, valor_total) VALUES "
          "(9101, 70, 1, 70, '1', 'NFe', current_date, 10, 10), (9102, 71, 1, 71, '1', 'NFe', current_date, 10, 20), "
          "(9103, 1, 1, 1, '1', 'NFe', current_date, 10, 30), (9104, 72, 0, 72, '1', 'NFe', current_date, 10, 40)");
    Local("INSERT INTO erp_mat.nota_saida_documentos (id_nota_saida_documentos, sequencial_nota_saida, "
          "id_nota_fiscal_referenciada) VALUES (500, 1, 9102)");
    NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
        EXPECT_TRUE(e.tsDocumentos->TabVisible());
        dialogs.expectModal<TF_Nota_Avulsa_Detalhe_Documentos_Referenciados>([&](TF_Nota_Avulsa_Detalhe_Documentos_Referenciados &d) {
            dialogs.expectMessage(QStringLiteral("Selecione ao menos um documento para Confirmar"), mrOk);
            d.bConfirmarClick(&d);
            d.blocalizaClick(&d);
            ASSERT_EQ(d.Q_Documentos.RecordCount(), 1);
            EXPECT_EQ(d.Q_Documentos.FieldByName("ID_NOTA_FISCAL")->AsInteger(), 9101);
            d.Q_Documentos.Edit();
            d.Q_Documentos.FieldByName("SELECIONAR")->SetAsInteger(1);
            d.Q_Documentos.Post();
            d.bConfirmarClick(&d);
        });
        e.bAdicionaDocumentosReferenciadosClick(e.bAdicionaDocumentosReferenciados);
        dialogs.expectModal<TF_Nota_Avulsa_Detalhe_Documentos_Referenciados>([&](TF_Nota_Avulsa_Detalhe_Documentos_Referenciados &d) {
            d.rdbTerceiro->SetChecked(true);
            d.AlternaPainelChave(true);
            const struct {
                const char *chave, *mensagem;
            } recusas[] = {{"5126121234567800019955001000000123100000001", "Chave de Acesso deve possuir 44 dígitos"},
                           {"51261212345678000199550010000001231000000013", "Chave de Acesso Inválida!"},
                           {"", "Informe uma chave de acesso para Confirmar"}};
            for (const auto &r : recusas) {
                d.edtChaveAcesso->SetText(QString::fromLatin1(r.chave));
                dialogs.expectMessage(QString::fromUtf8(r.mensagem), mrOk);
                d.bConfirmarClick(&d);
            }
            EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.nota_saida_documentos").toInt(), 2);
            d.edtChaveAcesso->SetText(QStringLiteral("51261212345678000199550010000001231000000012"));
            d.bConfirmarClick(&d);
        });
        e.bAdicionaDocumentosReferenciadosClick(e.bAdicionaDocumentosReferenciados);
        QStringList linhas;
        for (e.Q_NotaSaidaDocumentos.First(); !e.Q_NotaSaidaDocumentos.Eof(); e.Q_NotaSaidaDocumentos.Next())
            linhas << e.Q_NotaSaidaDocumentos.FieldByName("TIPO_DOCUMENTO")->AsString() + QLatin1Char('/') +
                          e.Q_NotaSaidaDocumentos.FieldByName("CODIGO")->AsString() + QLatin1Char('/') +
                          e.Q_NotaSaidaDocumentos.FieldByName("SERIE")->AsString() + QLatin1Char('/') +
                          e.Q_NotaSaidaDocumentos.FieldByName("NUMERO_DOCUMENTO")->AsString();
        EXPECT_EQ(linhas.join(' '), QStringLiteral("Saída//1/70 Terceiro/55/001/123 Saída//1/71"));
    });
}

TEST_F(NotaAvulsaDetalhe, ExcluirSoSemItensNemTitulos)
{
    Nota(1, 1, 1);
    Nota(2, 1, 0);
    Nota(3, 1, 0);
    Local("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, valor) "
          "VALUES (60, 1, 100, '2-1', 100)");
    Local("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) VALUES (60, 2)");
    lista->FormShow(lista);
    const struct {
        qint64 nota;
        const char *mensagem;
        TModalResult resposta;
    } casos[] = {
        {1, "Atenção. A nota possui item(ns), é necessário excluir ele(s) primeiro e depois excluir a nota.", mrOk},
        {2, "Atenção. A nota possui Título(s) a Receber, é necessário excluir ele(s) primeiro e depois excluir a nota.", mrOk},
        {3, "Deseja excluir registro?", mrYes},
    };
    for (const auto &c : casos) {
        ASSERT_TRUE(lista->Q_Nota_Saida.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), c.nota));
        dialogs.expectMessage(QString::fromUtf8(c.mensagem), c.resposta);
        lista->B_ExcluiClick(lista->B_Exclui);
    }
    EXPECT_EQ(Local("SELECT string_agg(sequencial_nota_saida::text, ',' ORDER BY 1) FROM erp_mat.nota_saida").toString(), "1,2");
}

TEST_F(NotaAvulsaDetalhe, PesagemPreenchePesosEPlaca)
{
    Local("INSERT INTO erp_pec.pesagem (id_pesagem, codigo_empresa, peso_bruto, peso_liquido, placa, uf_placa, cancelado) VALUES "
          "(1, 1, 1000, 980, 'ABC1D23', 'MT', 0), (2, 1, 500, 490, 'XYZ9A88', 'GO', 1)");
    Nota(1, 1, 0);
    NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
        auto F = [&](const char *n) { return e.Lista->Q_Nota_Saida.FieldByName(QString::fromLatin1(n)); };
        auto pesagem = [&](int id) {
            e.edtPesagemEnter(e.edtPesagem);
            F("ID_PESAGEM")->SetAsInteger(id);
            e.edtPesagemExit(e.edtPesagem);
            return F("ID_PESAGEM")->AsString() + QLatin1Char('/') + F("PESO_BRUTO")->AsString() + QLatin1Char('/') +
                   F("PESO_LIQUIDO")->AsString() + QLatin1Char('/') + F("PLACA_VEICULO")->AsString() + QLatin1Char('/') +
                   F("UF_PLACA")->AsString();
        };
        EXPECT_EQ(pesagem(1), "1/1000/980/ABC1D23/MT");
        // Leaving without changing the id reads nothing again.
        Local("UPDATE erp_pec.pesagem SET peso_bruto = 1100 WHERE id_pesagem = 1");
        EXPECT_EQ(pesagem(1), "1/1000/980/ABC1D23/MT");
        dialogs.expectMessage(QStringLiteral("ATENÇÃO! Pesagem Balanção informada foi Cancelada."), mrOk);
        EXPECT_EQ(pesagem(2), "/1000/980//");
        dialogs.expectMessage(QStringLiteral("Pesagem inválida ou não cadastrada no sistema!"), mrOk);
        EXPECT_EQ(pesagem(3), "3/1000/980//");
        dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
    });
}

// A new invoice typed from the list: the category chosen in its lookup numbers it, the payment
// condition's lookup fills its description, and the save stores both.
TEST_F(NotaAvulsaDetalhe, NovaNotaPelasPesquisas)
{
    Local("UPDATE erp_ven.categoria_pedido SET ativa = 0 WHERE sequencial_categoria_pedido = 3");
    lista->FormShow(lista);
    dialogs.expectModal<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe &e) {
        dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
            EXPECT_EQ(p.Query->RecordCount(), 3);  // allowed and active
            EXPECT_TRUE(p.Query->Locate(QStringLiteral("Número"), 1, {}));
            click(QStringLiteral("B_OK"), &p);
        });
        click(QStringLiteral("b_categoria"), &e);
        auto F = [&](const char *n) { return e.Lista->Q_Nota_Saida.FieldByName(QString::fromLatin1(n)); };
        EXPECT_EQ(F("DESCRICAO_CATEGORIA")->AsString(), "Venda");
        EXPECT_EQ(F("NOTA_SAIDA")->AsInteger(), 1);
        F("CODIGO_CLIENTE")->SetAsInteger(100);
        dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
            EXPECT_TRUE(p.Query->Locate(QStringLiteral("Código"), QStringLiteral("30/60"), {}));
            click(QStringLiteral("B_OK"), &p);
        });
        click(QStringLiteral("b_condicao"), &e);
        EXPECT_EQ(F("DESCRICAO_CONDICAO_PAGAMENTO")->AsString(), "30/60 dias");
        click(QStringLiteral("B_Grava"), &e);
    });
    lista->B_NovoClick(lista->B_Novo);
    EXPECT_EQ(Local("SELECT nota_saida || '/' || sequencial_categoria_pedido || '/' || sequencial_condicao_pagamento || '/' || "
                    "codigo_cliente FROM erp_mat.nota_saida").toString(), "1/1/7/100");
}

// A category that does not allow stand-alone invoices is refused when the clerk leaves it, once,
// and the focus stays there; once corrected, leaving the other fields refuses nothing.
TEST_F(NotaAvulsaDetalhe, CategoriaRecusadaUmaVezAoSairDoCampo)
{
    Local("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, permite_nota_avulsa, ativa) "
          "VALUES (5, 'Só pedidos', 'V', 0, 1)");
    lista->FormShow(lista);
    dialogs.expectModal<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe &e) {
        e.Lista->Q_Nota_Saida.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsInteger(100);
        type(QStringLiteral("DBEdit17"), QStringLiteral("5"));
        dialogs.expectMessage(QStringLiteral("Categoria informada não permite fazer nota avulsa.")).withType(mtError);
        focus(QStringLiteral("DBEdit16"));
        EXPECT_EQ(focusedName(), "DBEdit17");
        retype(QStringLiteral("DBEdit17"), QStringLiteral("1"));
        focus(QStringLiteral("DBEdit16"));
        EXPECT_EQ(focusedName(), "DBEdit16");
        type(QStringLiteral("DBEdit16"), QStringLiteral("7"));
        // Leaving the payment condition and the freight saves the invoice (then asks about its tax
        // lines each time): nothing is refused.
        dialogs.expectMessage(QStringLiteral("reprocessar a Tributação Saída"), mrNo);
        focus(QStringLiteral("DBEdit24"));
        dialogs.expectMessage(QStringLiteral("reprocessar a Tributação Saída"), mrNo);
        focus(QStringLiteral("DBEdit16"));
        EXPECT_EQ(focusedName(), "DBEdit16");
        EXPECT_EQ(e.Lista->Q_Nota_Saida.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsInteger(), 1);
        e.Close();
    });
    lista->B_NovoClick(lista->B_Novo);
}

// The editor stores a new invoice on its own when a step needs its key (leaving the payment
// condition, here). Left by the clerk with "Não" and without items, it is removed again; saved by
// the clerk it stays; an invoice stored before the editor opened stays whatever the answer.
TEST_F(NotaAvulsaDetalhe, NovaNotaDeixadaSemGravarESemItensNaoFica)
{
    auto notas = [&] { return Local("SELECT count(*) FROM erp_mat.nota_saida").toInt(); };
    lista->FormShow(lista);
    struct Caso {
        const char *nome;
        bool gravaPeloUsuario;
        int notasDepois;
    };
    const Caso casos[] = {{"left with Não", false, 0}, {"saved with Grava", true, 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("TRUNCATE erp_mat.nota_saida, erp_fis.tributacao_saida");
        dialogs.expectModal<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe &e) {
            e.Lista->Q_Nota_Saida.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsInteger(100);
            type(QStringLiteral("DBEdit17"), QStringLiteral("1"));
            focus(QStringLiteral("DBEdit16"));
            // The clerk turns to the items: the invoice is stored for them.
            e.PageControl1->setCurrentWidget(e.tsItens);
            EXPECT_EQ(notas(), 1) << "stored by the editor";
            if (c.gravaPeloUsuario) {
                click(QStringLiteral("B_Grava"));
                return;
            }
            e.Lista->Q_Nota_Saida.FieldByName(QStringLiteral("PESO_BRUTO"))->SetAsInteger(5);
            dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
            e.Close();
        });
        lista->B_NovoClick(lista->B_Novo);
        EXPECT_EQ(notas(), c.notasDepois);
    }

    Local("TRUNCATE erp_mat.nota_saida");
    Nota(5, 1, 0);
    NoEditor(5, [&](TF_Nota_Avulsa_Detalhe &e) {
        e.Lista->Q_Nota_Saida.FieldByName(QStringLiteral("PESO_BRUTO"))->SetAsInteger(5);
        dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
    });
    EXPECT_EQ(notas(), 1) << "an invoice of before stays";
}

TEST_F(NotaAvulsaDetalhe, NumeroPropostoAoDeixarEspecieOuSerie)
{
    Local("UPDATE erp_ven.parametros SET controla_numeracao_nota = 1");
    Nota(1, 1, 0);
    Nota(2, 1, 0);
    Local("UPDATE erp_mat.nota_saida SET serie = '2', nota_saida = 999999 WHERE sequencial_nota_saida = 2");
    NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
        TField *numero = e.Lista->Q_Nota_Saida.FieldByName(QStringLiteral("NOTA_SAIDA"));
        e.Lista->Q_Nota_Saida.FieldByName(QStringLiteral("SERIE"))->SetAsString(QStringLiteral("2"));
        e.PropoeNumeroNota(e.DBEdit5);
        EXPECT_EQ(numero->AsInteger(), 1000001);  // never a round million
        e.Lista->Q_Nota_Saida.FieldByName(QStringLiteral("SERIE"))->SetAsString(QStringLiteral("1"));
        e.PropoeNumeroNota(e.DBEdit5);
        EXPECT_EQ(numero->AsInteger(), 1);  // its own number again
    });
}

}  // namespace

namespace {

// The header lookups: the client's rural property by the company's branch and the client's
// relationships, the property, activity code and port with their descriptions, the referenced
// invoice among the client's transmitted invoices, and the order lookup of a closed invoice.
TEST_F(NotaAvulsaDetalhe, PesquisasDoCabecalho)
{
    Local("TRUNCATE erp_ven.tipo_entidade, erp_ven.relacionamento_entidade, erp_mat.codigo_atividade, erp_ven.porto");
    Local("INSERT INTO erp_ven.tipo_entidade VALUES (1, 5, 'Produtor rural')");
    Local("INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao, inscricao_produtor) "
          "VALUES (77, 10, 'Fazenda Boa Vista', '13.001')");
    Local("INSERT INTO erp_mat.codigo_atividade VALUES ('0107', 'Transporte de cargas')");
    Local("INSERT INTO erp_ven.porto VALUES (3, 'Santos', 'SP')");
    Local("UPDATE erp_fin.cliente SET cgc = '11222333000181'");
    Nota(1, 1, 0);
    // Invoices of the client: transmitted, cancelled, without an electronic document.
    Nota(2, 1, 0);
    Nota(3, 1, 0, "C");
    Nota(4, 1, 0);
    Nota(5, 1, 0, "G");
    Local("UPDATE erp_mat.nota_saida SET id_nota_fiscal = sequencial_nota_saida + 5000 WHERE sequencial_nota_saida IN (2, 3)");
    NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
        struct Caso {
            const char *ramo;
            bool produtor, visivel, habilitada;
        } casos[] = {
            {"FRIG", false, true, false}, {"FRIG", true, true, true}, {"AGRI", false, true, true}, {"COME", true, false, false}};
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.ramo) + (c.produtor ? " produtor" : ""));
            Local(QStringLiteral("UPDATE erp_fis.empresa SET ramo_atividade = '%1'").arg(QString::fromLatin1(c.ramo)));
            Local(c.produtor ? "INSERT INTO erp_ven.relacionamento_entidade VALUES (10, 1) ON CONFLICT DO NOTHING"
                             : "DELETE FROM erp_ven.relacionamento_entidade");
            e.DBEdit1Exit(e.DBEdit1);
            EXPECT_EQ(e.DBEdit13->isVisibleTo(&e), c.visivel);
            if (c.visivel) {
                EXPECT_EQ(e.SpeedButton1->Enabled(), c.habilitada);
            }
        }
        Local("UPDATE erp_fis.empresa SET ramo_atividade = 'FRIG'");
        e.DBEdit1Exit(e.DBEdit1);
        dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1);
            click(QStringLiteral("B_OK"), &p);
        });
        e.SpeedButton1Click(e.SpeedButton1);
        auto F = [&](const char *n) { return e.Lista->Q_Nota_Saida.FieldByName(QString::fromLatin1(n)); };
        EXPECT_EQ(F("ID_PROPRIEDADE_RURAL")->AsInteger(), 77);
        EXPECT_EQ(e.lblDescricaoPropriedade->text(), "Fazenda Boa Vista");

        e.pnlAtividadeServico->SetVisible(true);
        F("CODIGO_ATIVIDADE_SERVICO")->SetAsString(QStringLiteral("9999"));
        dialogs.expectMessage(QStringLiteral("Código Atividade não cadastrado!")).withType(mtWarning);
        EXPECT_THROW(e.DBCodigoAtividadeExit(e.DBCodigoAtividade), EAbort);
        F("CODIGO_ATIVIDADE_SERVICO")->SetAsString(QStringLiteral("0107"));
        e.DBCodigoAtividadeExit(e.DBCodigoAtividade);
        EXPECT_EQ(e.lblDescricaoAtividade->text(), "Transporte de cargas");
        F("SEQUENCIAL_PORTO")->SetAsInteger(3);
        e.DBEditportoExit(e.DBEditporto);
        EXPECT_EQ(e.lblDescricaoPorto->text(), "Santos");

        dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1) << "only the transmitted invoice that is not cancelled";
            click(QStringLiteral("B_OK"), &p);
        });
        e.B_Nota_ReferenciaClick(e.B_Nota_Referencia);
        EXPECT_EQ(F("NUMERO_NOTA_REFERENCIADA")->AsInteger(), 2);
        EXPECT_EQ(F("ID_NOTA_FISCAL_REFERENCIA")->AsInteger(), 5002);
        EXPECT_EQ(F("ESPECIE_REFERENCIADA")->AsString(), "NF");
        click(QStringLiteral("B_Grava"), &e);
    });
    EXPECT_EQ(Local("SELECT id_propriedade_rural || '/' || codigo_atividade_servico || '/' || sequencial_porto || '/' || "
                    "id_nota_fiscal_referencia FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1").toString(),
              "77/0107/3/5002");
    // A closed invoice still opens the order lookup (and takes nothing from it).
    NoEditor(5, [&](TF_Nota_Avulsa_Detalhe &e) {
        dialogs.expectModal<TF_PesquisaGlobal>(mrCancel);
        e.b_pedidoClick(e.b_pedido);
    });
}

}  // namespace

namespace {

// The referenced coupon of an invoice: printer and date are needed first; a typed number found
// once takes the invoice that carries the coupon, not found is cleared, found twice opens the
// search of the printer's coupons since the date.
TEST_F(NotaAvulsaDetalhe, CupomFiscalReferenciado)
{
    Local("TRUNCATE erp_pdv.cupom, erp_pdv.pdv CASCADE");
    Local("INSERT INTO erp_fin.pdv (sequencial_pdv, codigo_empresa, codigo_pdv, nome_pdv) VALUES (1, 1, 10, 'Caixa 1')");
    Local("INSERT INTO erp_pdv.pdv (sequencial_pdv, codigo_empresa, descricao) VALUES (1, 1, 'Caixa 1')");
    Nota(1, 4, 0);
    // Coupons 55 (twice) and 56 of the printer, each carried by an invoice of its own; a
    // cancelled coupon 56 does not count.
    for (int n : {20, 21, 22, 23})
        Nota(n, 1, 0, "I");
    Local("INSERT INTO erp_pdv.cupom (id_cupom, codigo_empresa, sequencial_pdv, codigo_modelo_documento, numero_cupom, serie, "
          "data_emissao, situacao) VALUES (1, 1, 1, '65', 55, '1', localtimestamp, 'A'), (2, 1, 1, '65', 55, '1', localtimestamp, 'A'), "
          "(3, 1, 1, '65', 56, '1', localtimestamp, 'A'), (4, 1, 1, '65', 56, '1', localtimestamp, 'C')");
    Local("UPDATE erp_mat.nota_saida SET id_cupom = sequencial_nota_saida - 19, id_nota_fiscal = sequencial_nota_saida + 6000 "
          "WHERE sequencial_nota_saida >= 20");
    NoEditor(1, [&](TF_Nota_Avulsa_Detalhe &e) {
        auto F = [&](const char *n) { return e.Lista->Q_Nota_Saida.FieldByName(QString::fromLatin1(n)); };
        EXPECT_TRUE(e.pnlCupom->isVisibleTo(&e));
        F("NUMERO_CUPOM_FISCAL")->SetAsInteger(56);
        dialogs.expectMessage(QStringLiteral("Informe o PDV para realizar a pesquisa do cupom!"));
        e.DBEdit25Exit(e.DBEdit25);
        F("CODIGO_PDV")->SetAsInteger(10);
        e.DBEdit26Exit(e.DBEdit26);
        EXPECT_EQ(F("SEQUENCIAL_PDV")->AsInteger(), 1);
        dialogs.expectMessage(QStringLiteral("Informe a data de emissão realizar a pesquisa do cupom!"));
        e.DBEdit25Exit(e.DBEdit25);
        F("DATA_EMISSAO_CUPOM_FISCAL")->SetAsDateTime(Int(Now()));
        F("NUMERO_CUPOM_FISCAL")->SetAsInteger(99);
        dialogs.expectMessage(QStringLiteral("Não foi encontrado o Cupom Fiscal informado"));
        e.DBEdit25Exit(e.DBEdit25);
        EXPECT_TRUE(F("NUMERO_CUPOM_FISCAL")->IsNull());
        F("NUMERO_CUPOM_FISCAL")->SetAsInteger(56);
        e.DBEdit25Exit(e.DBEdit25);
        EXPECT_EQ(F("NUMERO_CUPOM_FISCAL")->AsInteger(), 56);
        EXPECT_EQ(F("NUMERO_NOTA_REFERENCIADA")->AsInteger(), 22) << "the invoice that carries the coupon";
        EXPECT_EQ(F("ID_NOTA_FISCAL_REFERENCIA")->AsInteger(), 6022);
        F("ID_NOTA_FISCAL_REFERENCIA")->Clear();
        F("NUMERO_CUPOM_FISCAL")->SetAsInteger(55);
        dialogs.expectMessage(QStringLiteral("Foram encontrados 2 Cupons Fiscais com o número informado!"));
        dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 3) << "the printer's authorised coupons since the date";
            EXPECT_TRUE(p.Query->Locate(QStringLiteral("Id Nota"), 6021, {}));
            click(QStringLiteral("B_OK"), &p);
        });
        e.DBEdit25Exit(e.DBEdit25);
        EXPECT_EQ(F("NUMERO_NOTA_REFERENCIADA")->AsInteger(), 21);
        EXPECT_EQ(F("NUMERO_CUPOM_FISCAL")->AsInteger(), 21);
        e.Lista->Q_Nota_Saida.Cancel();
    });
}

}  // namespace
