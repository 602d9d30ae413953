#include "U_ArquivosRomaneio.h"

#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStringDecoder>

#include <cmath>

namespace romaneio {

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// 1-based field of a fixed-width line, trimmed; empty beyond the line's end.
QString Campo(const QString &linha, int posicao, int tamanho) { return linha.mid(posicao - 1, tamanho).trimmed(); }

ErroArquivo Erro(const QString &arquivo, int linha, const QString &campo, const QString &motivo)
{
    return ErroArquivo{arquivo, linha, campo, motivo};
}

// A number with ',' as decimal and '.' as thousands separator (the weight file's own format).
bool NumeroVirgula(QString texto, double &valor)
{
    texto.remove('.');
    texto.replace(',', '.');
    bool ok = false;
    valor = texto.toDouble(&ok);
    return ok && !texto.isEmpty() && std::isfinite(valor);
}

bool Inteiro(const QString &texto, qint64 &valor)
{
    bool ok = false;
    valor = texto.toLongLong(&ok);
    return ok && !texto.isEmpty();
}

QStringList Linhas(const QString &texto)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace('\r', '\n');
    QStringList l = t.split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

}  // namespace

QString ErroArquivo::Mensagem() const
{
    QString m = QStringLiteral("Arquivo: (%1)").arg(arquivo);
    if (linha <= 0 && campo.isEmpty())
        return m + QStringLiteral(" ") + motivo;
    if (linha > 0)
        m += QStringLiteral(" linha %1").arg(linha);
    if (!campo.isEmpty())
        m += QStringLiteral(", campo %1").arg(campo);
    return m + QStringLiteral(": ") + motivo;
}

ArquivoInvalido::ArquivoInvalido(ErroArquivo erro) : m_erro(std::move(erro)), m_texto(m_erro.Mensagem().toUtf8()) {}

bool TextoDoArquivo(const QString &arquivo, const QByteArray &conteudo, QString &texto, ErroArquivo &erro)
{
    int linha = 1;
    for (char c : conteudo) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\n')
            ++linha;
        else if (b < 0x20 && b != '\t' && b != '\r') {
            erro = Erro(arquivo, linha, {}, U("codificação inválida (o arquivo não é texto)"));
            return false;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    texto = utf8.decode(conteudo);
    if (utf8.hasError()) {
        QStringDecoder ansi("windows-1252");
        texto = ansi.isValid() ? QString(ansi.decode(conteudo)) : QString::fromLatin1(conteudo);
    }
    return true;
}

// ---- weight files ---------------------------------------------------------------------------------

QString NomeArquivoPesos(qint64 sequencialPedido)
{
    return QStringLiteral("%1.EXP").arg(sequencialPedido, 6, 10, QLatin1Char('0'));
}

QString PastaArquivosPesos()
{
    QSettings s(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    const QString p = s.value(QStringLiteral("Romaneio/PastaArquivoPesos")).toString();
    return p.isEmpty() ? QStringLiteral("C:\\WINDOWS\\TEMP\\") : p;
}

bool LeArquivoPesos(const QString &arquivo, const QByteArray &conteudo, QList<CaixaPeso> &caixas, ErroArquivo &erro)
{
    QString texto;
    if (!TextoDoArquivo(arquivo, conteudo, texto, erro))
        return false;
    const QStringList linhas = Linhas(texto);
    int n = 0;
    for (const QString &l : linhas) {
        ++n;
        if (l.trimmed().isEmpty())
            continue;
        CaixaPeso c;
        c.linha = n;
        auto falha = [&](const QString &campo, const QString &valor) {
            erro = Erro(arquivo, n, campo, valor.isEmpty() ? U("valor ausente") : U("valor inválido \"%1\"").arg(valor));
            return false;
        };
        const QString pedido = Campo(l, 1, 6);
        if (!Inteiro(pedido, c.pedido))
            return falha(QStringLiteral("Pedido"), pedido);
        const QString caixa1 = Campo(l, 8, 8), caixa2 = Campo(l, 17, 3);
        c.codigoProduto = Campo(l, 29, 4);
        qint64 codigo = 0;
        if (!Inteiro(c.codigoProduto, codigo))
            return falha(QStringLiteral("Produto"), c.codigoProduto);
        c.textoPeso = Campo(l, 39, 8);
        if (!NumeroVirgula(c.textoPeso, c.peso) || c.textoPeso.size() < 8)
            return falha(U("Peso Líquido"), c.textoPeso);
        const QString embalagem = Campo(l, 48, 7);
        if (!NumeroVirgula(embalagem, c.pesoEmbalagem))
            return falha(QStringLiteral("Peso Embalagem"), embalagem);
        const QString qtde = Campo(l, 56, 3);
        qint64 q = 0;
        if (!Inteiro(qtde, q))
            return falha(QStringLiteral("Quantidade"), qtde);
        c.quantidade = int(q);
        const QString data = l.mid(62, 13);
        qint64 ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0;
        const bool partes = Inteiro(Campo(l, 63, 4), ano) && Inteiro(Campo(l, 67, 2), mes) && Inteiro(Campo(l, 69, 2), dia)
                            && Inteiro(Campo(l, 72, 2), hora) && Inteiro(Campo(l, 74, 2), minuto);
        c.dataProducao = QDateTime(QDate(int(ano), int(mes), int(dia)), QTime(int(hora), int(minuto)));
        if (!partes || !c.dataProducao.isValid())
            return falha(U("Data Produção"), data.trimmed());
        if (caixa1 != QLatin1String("00000000")) {
            c.numeroCaixa = caixa1 + caixa2;
        } else {
            const QString gramas = QStringLiteral("%1").arg(qint64(std::llround(c.peso * 1000)), 7, 10, QLatin1Char('0'));
            c.numeroCaixa = QStringLiteral("9%1%2").arg(codigo, 4, 10, QLatin1Char('0')).arg(gramas.left(6));
        }
        c.idLote = c.numeroCaixa + QStringLiteral("000000000") + c.codigoProduto + c.textoPeso.mid(0, 4)
                   + c.textoPeso.mid(5, 3) + QStringLiteral("0") + c.dataProducao.toString(QStringLiteral("yyMMdd"));
        caixas << c;
    }
    if (caixas.isEmpty()) {
        erro = Erro(arquivo, 0, {}, U("vazio!"));
        return false;
    }
    return true;
}

int ImportaPesosRomaneio(qint64 sequencialRomaneio, const QString &pasta, const std::function<void(const QString &)> &status)
{
    auto mostra = [&](const QString &t) {
        if (status)
            status(t);
    };
    TQuery pedidos;
    pedidos.SQL.SetText(QStringLiteral(
        "SELECT /*PRG#4407*/ sequencial_pedido, sequencial_romaneio, data_emissao, codigo_cliente FROM erp_ven.pedido"
        " WHERE sequencial_romaneio = :ROMANEIO AND situacao = 'A' ORDER BY sequencial_pedido"));
    pedidos.ParamByName(QStringLiteral("ROMANEIO"))->SetAsLargeInt(sequencialRomaneio);
    pedidos.Open();
    QList<qint64> chaves;
    for (pedidos.First(); !pedidos.Eof(); pedidos.Next())
        chaves << pedidos.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt();

    mostra(QStringLiteral("Buscando arquivos..."));
    const QDir dir(pasta);
    for (qint64 p : chaves) {
        if (!QFileInfo::exists(dir.filePath(NomeArquivoPesos(p)))) {
            mostra(QStringLiteral("Erro na Busca de Arquivos..."));
            throw ArquivoInvalido(Erro(NomeArquivoPesos(p), 0, {},
                                       U("para importação não Encontrado!!!")));
        }
    }

    // Every line of every file, checked, before any write.
    TQuery item;
    item.SQL.SetText(QStringLiteral(
        "SELECT /*PRG#4407*/ i.sequencial_item_pedido, p.sequencial_produto FROM erp_ven.produto p"
        " LEFT JOIN erp_ven.item_pedido i ON i.sequencial_produto = p.sequencial_produto AND i.sequencial_pedido = :PEDIDO"
        " WHERE p.codigo_produto = :CODIGO ORDER BY i.sequencial_item_pedido LIMIT 1"));
    struct Lote {
        CaixaPeso caixa;
        qint64 item = 0;
        qint64 produto = 0;
    };
    QList<QPair<qint64, QList<Lote>>> porPedido;
    for (qint64 p : chaves) {
        const QString nome = NomeArquivoPesos(p);
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            throw ArquivoInvalido(Erro(nome, 0, {}, U("não pôde ser lido: %1").arg(f.errorString())));
        QList<CaixaPeso> caixas;
        ErroArquivo erro;
        if (!LeArquivoPesos(nome, f.readAll(), caixas, erro)) {
            mostra(QString());
            throw ArquivoInvalido(erro);
        }
        QList<Lote> lotes;
        for (const CaixaPeso &c : caixas) {
            item.Close();
            item.ParamByName(QStringLiteral("PEDIDO"))->SetAsLargeInt(c.pedido);
            item.ParamByName(QStringLiteral("CODIGO"))->SetAsString(c.codigoProduto);
            item.Open();
            if (item.Eof())
                throw ArquivoInvalido(Erro(nome, c.linha, QStringLiteral("Produto"),
                                           U("produto %1 não cadastrado").arg(c.codigoProduto)));
            if (item.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->IsNull())
                throw ArquivoInvalido(Erro(nome, c.linha, QStringLiteral("Produto"),
                                           U("produto %1 não consta no pedido %2").arg(c.codigoProduto).arg(c.pedido)));
            lotes << Lote{c, item.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsLargeInt(),
                          item.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsLargeInt()};
        }
        porPedido << qMakePair(p, lotes);
    }

    mostra(QStringLiteral("Importando dados do arquivo..."));
    TQuery ins;
    ins.SQL.SetText(QStringLiteral(
        "INSERT /*PRG#4407*/ INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote, peso,"
        " numero_caixa, data_producao, sequencial_produto, quantidade, data_movimentacao, peso_embalagem)"
        " VALUES (nextval('erp_ven.sq_item_pedido_lote'), :SEQUENCIAL_ITEM_PEDIDO, :ID_LOTE, :PESO, :NUMERO_CAIXA,"
        " :DATA_PRODUCAO, :SEQUENCIAL_PRODUTO, :QUANTIDADE, localtimestamp(0), :PESO_EMBALAGEM)"));
    TQuery atualiza;
    atualiza.SQL.SetText(QStringLiteral(
        "SELECT /*PRG#4407*/ erp_ven.pkg_item_pedido_lote__atualiza_pedido(:SEQUENCIAL_PEDIDO)"));
    int gravados = 0;
    TTransactionScope transacao(ins.Database());
    for (const auto &[pedido, lotes] : porPedido) {
        for (const Lote &l : lotes) {
            ins.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetAsLargeInt(l.item);
            ins.ParamByName(QStringLiteral("ID_LOTE"))->SetAsString(l.caixa.idLote);
            ins.ParamByName(QStringLiteral("PESO"))->SetAsFloat(l.caixa.peso);
            ins.ParamByName(QStringLiteral("NUMERO_CAIXA"))->SetAsString(l.caixa.numeroCaixa);
            ins.ParamByName(QStringLiteral("DATA_PRODUCAO"))->SetAsVariant(l.caixa.dataProducao);
            ins.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetAsLargeInt(l.produto);
            ins.ParamByName(QStringLiteral("QUANTIDADE"))->SetAsInteger(l.caixa.quantidade);
            ins.ParamByName(QStringLiteral("PESO_EMBALAGEM"))->SetAsFloat(l.caixa.pesoEmbalagem);
            ins.ExecSQL();
            ++gravados;
        }
        mostra(QStringLiteral("Atualizando dados nos pedidos..."));
        atualiza.Close();
        atualiza.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsLargeInt(pedido);
        atualiza.Open();
    }
    transacao.Commit();
    mostra(QString());
    return gravados;
}

// ---- warehouse return files ------------------------------------------------------------------------

QList<CampoLayout> LayoutRetornoArmazem(qint64 idArmazemExportacao)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT c.*, sum(c.tamanho) OVER () AS tamanho_linha FROM erp_ven.armazem_exportacao a"
        " JOIN erp_ven.layout_imp_registro r ON r.id_layout_integracao = a.id_layout_integracao_ret_fat"
        " JOIN erp_ven.layout_imp_campo c ON c.id_layout_imp_registro = r.id_layout_imp_registro"
        " WHERE a.id_armazem_exportacao = :ID_ARMAZEM_EXPORTACAO ORDER BY c.posicao_inicial"));
    q.ParamByName(QStringLiteral("ID_ARMAZEM_EXPORTACAO"))->SetAsLargeInt(idArmazemExportacao);
    q.Open();
    QList<CampoLayout> l;
    for (q.First(); !q.Eof(); q.Next())
        l << CampoLayout{q.FieldByName(QStringLiteral("NOME"))->AsString().trimmed().toUpper(),
                         q.FieldByName(QStringLiteral("POSICAO_INICIAL"))->AsInteger(),
                         q.FieldByName(QStringLiteral("TAMANHO"))->AsInteger()};
    return l;
}

bool LeArquivoRetorno(const QString &arquivo, const QByteArray &conteudo, const QList<CampoLayout> &layout,
                      QList<LinhaRetorno> &linhas, ErroArquivo &erro)
{
    QString texto;
    if (!TextoDoArquivo(arquivo, conteudo, texto, erro))
        return false;
    int n = 0;
    for (const QString &l : Linhas(texto)) {
        ++n;
        if (l.trimmed().isEmpty())
            continue;
        LinhaRetorno r;
        r.linha = n;
        r.caracteres = int(l.size());
        for (const CampoLayout &c : layout) {
            const QString v = Campo(l, c.posicaoInicial, c.tamanho);
            auto falha = [&] {
                erro = Erro(arquivo, n, c.nome, v.isEmpty() ? U("valor ausente") : U("valor inválido \"%1\"").arg(v));
                return false;
            };
            if (c.nome == QLatin1String("SEQUENCIAL_PEDIDO") || c.nome == QLatin1String("CODIGO_PRODUTO")) {
                qint64 x = 0;
                if (!Inteiro(v, x))
                    return falha();
                (c.nome == QLatin1String("SEQUENCIAL_PEDIDO") ? r.pedido : r.produto) = QString::number(x);
            } else if (c.nome == QLatin1String("QUANTIDADE") || c.nome == QLatin1String("PESO")) {
                double x = 0;
                bool ok = true;
                if (!v.isEmpty())
                    x = v.toDouble(&ok);
                if (!ok || !std::isfinite(x))
                    return falha();
                if (c.nome == QLatin1String("QUANTIDADE"))
                    r.quantidade = x;
                else
                    r.peso = x;
            } else if (c.nome == QLatin1String("CODIGO_BARRA")) {
                r.codigoBarras = v;
            } else if (c.nome == QLatin1String("UNIDADE")) {
                r.unidade = v;
            } else if (c.nome == QLatin1String("CARGA")) {
                r.carga = v;
            } else if (c.nome == QLatin1String("LINHA_ENTREGA")) {
                r.linhaEntrega = v;
            }
        }
        linhas << r;
    }
    if (linhas.isEmpty()) {
        erro = Erro(arquivo, 0, {}, U("vazio!"));
        return false;
    }
    return true;
}

namespace {

void Valida(TQuery &v, qint64 romaneio, const QVariant &pedido, const QVariant &produto, int caracteres, double quantidade,
            const QVariant &peso, const QVariant &codigoBarras, const QString &linha, double qtdeExpedido, double pesoExpedido,
            double qtdeNota, double pesoNota, int validaTotais, int validaTotalGeral)
{
    v.Close();
    v.ParamByName(QStringLiteral("p_sequencial_romaneio"))->SetAsLargeInt(romaneio);
    v.ParamByName(QStringLiteral("p_sequencial_pedido"))->SetAsVariant(pedido);
    v.ParamByName(QStringLiteral("p_quantidade_caracteres"))->SetAsInteger(caracteres);
    v.ParamByName(QStringLiteral("p_codigo_produto"))->SetAsVariant(produto);
    v.ParamByName(QStringLiteral("p_quantidade"))->SetAsFloat(quantidade);
    v.ParamByName(QStringLiteral("p_peso"))->SetAsVariant(peso);
    v.ParamByName(QStringLiteral("p_codigo_barras"))->SetAsVariant(codigoBarras);
    v.ParamByName(QStringLiteral("p_linha"))->SetAsString(linha);
    v.ParamByName(QStringLiteral("p_quantidade_expedido"))->SetAsFloat(qtdeExpedido);
    v.ParamByName(QStringLiteral("p_quantidade_peso"))->SetAsFloat(pesoExpedido);
    v.ParamByName(QStringLiteral("p_quantidade_nota"))->SetAsFloat(qtdeNota);
    v.ParamByName(QStringLiteral("p_peso_nota"))->SetAsFloat(pesoNota);
    v.ParamByName(QStringLiteral("p_valida_totais"))->SetAsInteger(validaTotais);
    v.ParamByName(QStringLiteral("p_valida_total_geral"))->SetAsInteger(validaTotalGeral);
    v.Open();
}

int Conta(qint64 romaneio, bool obrigatorias)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT count(*) AS n FROM erp_ven.romaneio_divergencia WHERE sequencial_romaneio = :R")
                  + (obrigatorias ? QStringLiteral(" AND tipo = 'O'") : QString()));
    q.ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio);
    q.Open();
    return q.FieldByName(QStringLiteral("N"))->AsInteger();
}

}  // namespace

ResultadoRetorno ImportaRetornoArmazem(qint64 sequencialRomaneio, const QString &arquivo, const QByteArray &conteudo,
                                       const QList<CampoLayout> &layout)
{
    const QString nome = QFileInfo(arquivo).fileName();
    QList<LinhaRetorno> linhas;
    ErroArquivo erro;
    if (!LeArquivoRetorno(nome, conteudo, layout, linhas, erro))
        throw ArquivoInvalido(erro);

    ResultadoRetorno r;
    TQuery exec;
    TTransactionScope transacao(exec.Database());
    // A previous attempt's lines and findings make way for this file's.
    exec.SQL.SetText(QStringLiteral(
        "DELETE FROM erp_ven.temp_remessa_armazenagem WHERE sequencial_romaneio = :R;"));
    exec.ParamByName(QStringLiteral("R"))->SetAsLargeInt(sequencialRomaneio);
    exec.ExecSQL();
    exec.SQL.SetText(QStringLiteral("DELETE FROM erp_ven.romaneio_divergencia WHERE sequencial_romaneio = :R"));
    exec.ParamByName(QStringLiteral("R"))->SetAsLargeInt(sequencialRomaneio);
    exec.ExecSQL();
    exec.SQL.SetText(QStringLiteral(
        "UPDATE erp_ven.romaneio SET arquivo_importado = :ARQUIVO_IMPORTADO WHERE sequencial_romaneio = :SEQUENCIAL_ROMANEIO"));
    exec.ParamByName(QStringLiteral("ARQUIVO_IMPORTADO"))->SetAsBytes(conteudo);
    exec.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(sequencialRomaneio);
    exec.ExecSQL();

    TQuery valida;
    valida.SQL.SetText(QStringLiteral(
        "SELECT erp_ven.pkg_romaneio__valida_arquivo_remessa(:p_sequencial_romaneio, :p_sequencial_pedido,"
        " :p_quantidade_caracteres, :p_codigo_produto, :p_quantidade, :p_peso, :p_codigo_barras, :p_linha,"
        " :p_quantidade_expedido, :p_quantidade_peso, :p_quantidade_nota, :p_peso_nota, :p_valida_totais,"
        " :p_valida_total_geral)"));
    TQuery ins;
    ins.SQL.SetText(QStringLiteral(
        "INSERT INTO erp_ven.temp_remessa_armazenagem (sequencial_romaneio, codigo_produto, quantidade, unidade, peso,"
        " codigo_barras, carga, sequencial_pedido, linha_entrega) VALUES (:ROMANEIO, :CODIGO_PRODUTO, :QUANTIDADE,"
        " :UNIDADE, :PESO, :CODIGO_BARRAS, :CARGA, :SEQUENCIAL_PEDIDO, :LINHA_ENTREGA)"));
    for (const LinhaRetorno &l : linhas) {
        Valida(valida, sequencialRomaneio, l.pedido, l.produto, l.caracteres, l.quantidade, l.peso, l.codigoBarras,
               QString::number(l.linha), 0, 0, 0, 0, 0, 0);
        ins.ParamByName(QStringLiteral("ROMANEIO"))->SetAsLargeInt(sequencialRomaneio);
        ins.ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsVariant(l.produto);
        ins.ParamByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(l.quantidade);
        ins.ParamByName(QStringLiteral("UNIDADE"))->SetAsVariant(l.unidade);
        ins.ParamByName(QStringLiteral("PESO"))->SetAsVariant(l.peso);
        ins.ParamByName(QStringLiteral("CODIGO_BARRAS"))->SetAsVariant(l.codigoBarras);
        ins.ParamByName(QStringLiteral("CARGA"))->SetAsVariant(l.carga);
        ins.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsVariant(l.pedido);
        ins.ParamByName(QStringLiteral("LINHA_ENTREGA"))->SetAsVariant(l.linhaEntrega);
        ins.ExecSQL();
        ++r.linhas;
    }

    TQuery totais;
    totais.SQL.SetText(QStringLiteral(
        "SELECT t.*, CASE WHEN t.n = count(*) OVER () THEN 1 ELSE 0 END AS ultimo_registro FROM ("
        " SELECT codigo_produto, sequencial_pedido, sum(coalesce(quantidade, 0)) AS quantidade, sum(coalesce(peso, 0)) AS peso,"
        "        sum(sum(coalesce(quantidade, 0))) OVER (PARTITION BY codigo_produto) AS quantidade_total,"
        "        sum(sum(coalesce(peso, 0))) OVER (PARTITION BY codigo_produto) AS peso_total,"
        "        row_number() OVER (ORDER BY sequencial_pedido, codigo_produto) AS n"
        "   FROM erp_ven.temp_remessa_armazenagem WHERE sequencial_romaneio = :R"
        "  GROUP BY codigo_produto, sequencial_pedido) t ORDER BY t.n"));
    totais.ParamByName(QStringLiteral("R"))->SetAsLargeInt(sequencialRomaneio);
    totais.Open();
    for (totais.First(); !totais.Eof(); totais.Next())
        Valida(valida, sequencialRomaneio, totais.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsVariant(),
               totais.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsVariant(), 0, 0, 0, QStringLiteral(" "),
               QStringLiteral("0"), totais.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(),
               totais.FieldByName(QStringLiteral("PESO"))->AsFloat(),
               totais.FieldByName(QStringLiteral("QUANTIDADE_TOTAL"))->AsFloat(),
               totais.FieldByName(QStringLiteral("PESO_TOTAL"))->AsFloat(), 1,
               totais.FieldByName(QStringLiteral("ULTIMO_REGISTRO"))->AsInteger());

    r.inconsistencias = Conta(sequencialRomaneio, false);
    r.obrigatorias = Conta(sequencialRomaneio, true);
    if (r.obrigatorias == 0) {
        exec.SQL.SetText(QStringLiteral("SELECT erp_ven.pkg_romaneio__importacao_remessa(:P)"));
        exec.ParamByName(QStringLiteral("P"))->SetAsLargeInt(sequencialRomaneio);
        exec.Open();
        exec.Close();
        r.aplicado = true;
    }
    transacao.Commit();
    return r;
}

void DesfazImportacaoRetorno(qint64 sequencialRomaneio)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT erp_ven.pkg_romaneio__desfazer_importacao_remessa(:p_sequencial_romaneio)"));
    q.ParamByName(QStringLiteral("p_sequencial_romaneio"))->SetAsLargeInt(sequencialRomaneio);
    TTransactionScope transacao(q.Database());
    q.Open();
    q.Close();
    transacao.Commit();
}

}  // namespace romaneio
